// vqt show N [PATH]: verse N as VORLIX shows it when its pick is that verse
// (and the same screen for vqt today --screen).
#include <cstdlib>

#include "command_context.h"
#include "command_reading.h"
#include "commands.h"
#include "verse_file_reading.h"
#include "versecore/text_input_file.h"
#include "versecore/text_screen.h"
#include "vorlix_banner.h"

namespace vqt {

int commandShow(Context& context) {
  if (context.options.operands.empty()) return failWith(context, kExitUsage, "show needs a verse number; try 'vqt --help'");
  const std::string& number = context.options.operands.front();
  char* end = nullptr;
  const long pick = std::strtol(number.c_str(), &end, 10);
  if (number.empty() || *end != '\0' || pick < 1) return failWith(context, kExitUsage, "not a verse number: '" + number + "'");
  return readAcceptedVerses(context, 1, [&](const AcceptedVerses& verses) {
    const std::size_t held = verses.reading.verses.size();
    if (pick > static_cast<long>(held)) {
      return failWith(context, kExitCheckFailed, verses.file + " holds " + std::to_string(held) + (held == 1 ? " verse" : " verses"));
    }
    // Read before the screen is taken: a failed read leaves it alone.
    showAsVorlix(context, verses.reading, verses.text.lines(verses.reading.verses[static_cast<std::size_t>(pick - 1)]));
    return kExitOk;
  });
}

void showAsVorlix(Context& context, const VerseFileReading& reading, const std::vector<std::string>& lines) {
  context.host.withScreen([&](versecore::TextScreen& screen) {
    if (versecore::clearsScreen(reading.screenOption.text)) screen.clear();
    vorlix::printBanner(screen, static_cast<std::int16_t>(*reading.colorValue));
    for (const std::string& line : lines) screen.printLine(line);
  });
}

}  // namespace vqt
