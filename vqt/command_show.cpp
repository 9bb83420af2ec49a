// vqt show N [PATH]: verse N as VORLIX shows it when its pick is that verse
// (and the same screen for vqt today --screen).
#include <cstdlib>

#include "command_context.h"
#include "commands.h"
#include "versecore/text_input_file.h"
#include "versecore/text_screen.h"
#include "vorlix_banner.h"
#include "vorlix_reading.h"

namespace vqt {

int commandShow(Context& context) {
  if (context.options.operands.empty()) return failWith(context, kExitUsage, "show needs a verse number; try 'vqt --help'");
  const std::string& number = context.options.operands.front();
  char* end = nullptr;
  const long pick = std::strtol(number.c_str(), &end, 10);
  if (number.empty() || *end != '\0' || pick < 1) return failWith(context, kExitUsage, "not a verse number: '" + number + "'");
  VorlixReading reading;
  std::string file;
  if (const int status = readAcceptedVerses(context, 1, reading, file)) return status;
  if (pick > static_cast<long>(reading.verses.size())) {
    return failWith(context, kExitCheckFailed, file + " holds " + std::to_string(reading.verses.size()) + " verses");
  }
  showAsVorlix(context, reading, reading.verses[static_cast<std::size_t>(pick - 1)]);
  return kExitOk;
}

void showAsVorlix(Context& context, const VorlixReading& reading, const VerseText& verse) {
  context.host.withScreen([&](versecore::TextScreen& screen) {
    if (versecore::clearsScreen(reading.screenOption)) screen.clear();
    vorlix::printBanner(screen, static_cast<std::int16_t>(*reading.color));
    for (const std::string& line : verse.lines) screen.printLine(line);
  });
}

}  // namespace vqt
