/*
 * Picks the directory entry a name component stands for: an exact spelling wins at once, else the
 * least entry whose short form equals it; wildcards match nothing.
 */
#include "versecore/file_name.h"

namespace versecore {

std::optional<std::string> chooseEntry(std::string_view component, const std::vector<std::string>& entries) {
  if (component.find_first_of("*?") != std::string_view::npos) return std::nullopt;
  const std::string* best = nullptr;
  for (const std::string& entry : entries) {
    if (entry == component) return entry;
    if (best != nullptr && *best < entry) continue;
    if (shortFormOf(entry) == component) best = &entry;
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

}  // namespace versecore
