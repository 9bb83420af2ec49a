// planFix: what `vqt fix` makes of a verse file, where that needs no
// guessing: CR LF line ends; UTF-8 lines converted to code page 437
// (transliterating); lines of blanks after the last "@" dropped and a last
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
  std::optional<std::string> refusal;        // why nothing may be written, naming the line
  bool changed() const { return !changes.empty(); }
};

FixPlan planFix(std::string_view bytes);

}  // namespace vqt
