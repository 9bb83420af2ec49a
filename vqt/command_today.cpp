// vqt today [PATH]: the verse of the day, the same all day long (see
// verse_of_the_day.h), as plain text, as JSON or as VORLIX shows it.
#include <algorithm>

#include "command_context.h"
#include "command_reading.h"
#include "commands.h"
#include "day_clock.h"
#include "today_output.h"
#include "verse_of_the_day.h"
#include "verse_file_reading.h"

namespace vqt {

int commandToday(Context& context) {
  const Options& options = context.options;
  if (static_cast<int>(options.json) + static_cast<int>(options.screen) > 1) {
    return failWith(context, kExitUsage, "--json and --screen do not go together; try 'vqt help today'");
  }
  CivilDate date;
  if (options.date) {
    const std::optional<CivilDate> parsed = parseIsoDate(*options.date);
    if (!parsed) return failWith(context, kExitUsage, "--date wants a day as YYYY-MM-DD, not '" + *options.date + "'");
    date = *parsed;
  } else {
    date = context.host.clock.today();
  }
  return readAcceptedVerses(context, 0, [&](const AcceptedVerses& verses) {
    const VerseFileReading& reading = verses.reading;
    // The verses VORLIX can show: those of the declared count that the file holds.
    const int showable = std::min(*reading.declaredCount, static_cast<int>(reading.verses.size()));
    if (showable < 1) return failWith(context, kExitCheckFailed, verses.file + " holds no verse VORLIX can show; see 'vqt check'");
    TodayVerse today{date, verseOfTheDay(date, showable), {}};
    today.lines = verses.text.lines(reading.verses[static_cast<std::size_t>(today.verse.number - 1)]);
    if (options.screen) {
      showAsVorlix(context, reading, today.lines);
    } else if (options.json) {
      context.host.out << todayAsJson(today);
    } else {
      context.host.out << todayAsText(today, context.host.personText);
    }
    return kExitOk;
  });
}

}  // namespace vqt
