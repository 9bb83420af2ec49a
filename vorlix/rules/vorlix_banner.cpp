#include "vorlix_banner.h"

#include "versecore/text_screen.h"
#include "vorlix_texts.h"

namespace vorlix {

std::array<std::string, 2> bannerLines() {
  return {std::string(kBannerTitle) + std::string(kBannerNotice[0]), std::string(kBannerNotice[1])};
}

void printBanner(versecore::TextScreen& screen, std::int16_t verseColor) {
  screen.setColor(kBannerColor);
  for (const std::string& line : bannerLines()) screen.printLine(line);
  screen.setColor(verseColor);
  screen.printLine("");
  screen.printLine("");
}

}  // namespace vorlix
