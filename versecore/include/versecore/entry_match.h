// Finding the host directory entry that one component of a full name stands
// for. Host names are case-sensitive and may be long; a component is upper
// case and in the 8.3 shape. An entry matches when its own name, or its 8.3
// form, equals the component; an entry named exactly like the component wins,
// otherwise the first match in byte order. A component holding "*" or "?"
// names no entry.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace versecore {

std::optional<std::string> chooseEntry(std::string_view component, const std::vector<std::string>& entries);

}  // namespace versecore
