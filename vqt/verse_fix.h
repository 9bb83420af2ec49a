// planFix: what `vqt fix` makes of a verse file, where that needs no
// guessing: CR LF line ends; a byte order mark before the signature
// removed; UTF-8 lines put into normal form C and converted to code page 437
// (transliterating), when every character has a code page form or is
// typographic punctuation; lines of blanks after the last "@" dropped and a last
// verse's missing "@" added; the count field set to the number of verses
// (never above 32767). The signature, screen option and colour are kept as
// they are. The count is changed only in a header of the shape an edit
// relies on (headerShapeFault); in any other the plan is a refusal.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vqt {

struct FixPlan {
  std::string bytes;                         // the fixed file (the input itself when nothing changes)
  std::vector<std::string> changes;          // what was changed, one line each
  std::vector<std::string> plannedChanges;   // the same, as what would be changed (--dry-run)
  std::vector<std::string> untranslatable;   // "line 7: “…”" for characters with no code-page form
  // "line 7: \"═╗\"": lines that decode as UTF-8 but hold characters that
  // are neither in the code page nor typographic punctuation, left as they are.
  std::vector<std::string> keptLines;
  std::optional<std::string> refusal;        // why nothing may be written, naming the line
  bool changed() const { return !changes.empty(); }
};

// With `convertAll` (--force) every UTF-8 line is converted, a character
// with no code page form becoming "?".
FixPlan planFix(std::string_view bytes, bool convertAll = false);

}  // namespace vqt
