// The language the user reads book names in, from the environment as the C
// library would take it for messages: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty ("es_ES.UTF-8"). The locale need not be
// installed: only its name is used, to pick SWORD's book names.
#pragma once

#include <functional>
#include <string>

namespace vqt {

using EnvironmentLookup = std::function<const char*(const char* name)>;

// "" when none of the three is set.
std::string userLanguage(const EnvironmentLookup& environment);

}  // namespace vqt
