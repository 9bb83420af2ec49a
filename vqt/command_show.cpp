// vqt show N [PATH]: verse N as VORLIX shows it when its pick is that verse.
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
  if (!readAcceptedVerses(context, 1, reading, file)) return context.options.operands.size() > 2 ? kExitUsage : kExitCheckFailed;
  if (pick > static_cast<long>(reading.verses.size())) {
    return failWith(context, kExitCheckFailed, file + " holds " + std::to_string(reading.verses.size()) + " verses");
  }
  const VerseText& verse = reading.verses[static_cast<std::size_t>(pick - 1)];
  // What VORLIX prints when its pick is this verse: the screen cleared when
  // line 2 asks, the banner in bright white, two empty lines and the verse
  // in the file's colour.
  context.host.withScreen([&](versecore::TextScreen& screen) {
    if (versecore::clearsScreen(reading.screenOption)) screen.clear();
    vorlix::printBanner(screen, static_cast<std::int16_t>(*reading.color));
    for (const std::string& line : verse.lines) screen.printLine(line);
  });
  return kExitOk;
}

}  // namespace vqt
