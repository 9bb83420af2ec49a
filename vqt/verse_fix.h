// planFix: what `vqt fix` makes of a verse file, where that needs no
// guessing: CR LF line ends; UTF-8 lines converted to code page 437
// (transliterating); line 4 set to the number of verses; a last verse's
// missing "@" added and empty lines after the last "@" dropped. The
// signature, screen option and colour are kept as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vqt {

struct FixPlan {
  std::string bytes;                         // the fixed file (the input itself when nothing changes)
  std::vector<std::string> changes;          // what was changed, one line each
  std::vector<std::string> untranslatable;   // "line 7: “…”" for characters with no code-page form
  bool changed() const { return !changes.empty(); }
};

FixPlan planFix(std::string_view bytes);

}  // namespace vqt
