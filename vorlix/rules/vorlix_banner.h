// VORLIX's banner: two lines in bright white (colour 15) above the verse,
// the title and the first part of the notice on the first, the rest of the
// notice on the second, then two empty lines in the verse's colour. The one
// place that draws it, for VORLIX's run and for `vqt show`.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace versecore {
class TextScreen;
}

namespace vorlix {

inline constexpr std::int16_t kBannerColor = 15;

// The two banner lines as printed.
std::array<std::string, 2> bannerLines();

// Sets colour 15, prints the two banner lines, sets `verseColor` and prints
// two empty lines.
void printBanner(versecore::TextScreen& screen, std::int16_t verseColor);

}  // namespace vorlix
