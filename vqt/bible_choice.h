// Which installed Bible a command quotes from: the one `--bible NAME` names
// (a module's name or its abbreviation, in any case), else the default, the
// King James Version; and the listing of `vqt bibles`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "verse_source.h"

namespace vqt {

// The default Bible's abbreviation (also accepted as its module's name).
inline constexpr std::string_view kDefaultBible = "KJV";

bool isDefaultBible(const BibleModule& bible);

// The Bible `wanted` names among `bibles` (the default when none is wanted);
// none, with `error` saying why and naming the installed Bibles, when there
// is no such Bible.
std::optional<BibleModule> chooseBible(const std::vector<BibleModule>& bibles, const std::optional<std::string>& wanted,
                                       std::string& error);

// One line a Bible: abbreviation, module name, language, description, in
// columns; the default marked.
std::string bibleListing(const std::vector<BibleModule>& bibles);

}  // namespace vqt
