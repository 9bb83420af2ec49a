/*
 * Checks the three variables in message precedence, treating empty values as unset.
 */
#include "user_language.h"

namespace vqt {

std::string userLanguage(const EnvironmentLookup& environment) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

}  // namespace vqt
