// vqt today [PATH]: the verse of the day, the same all day long (see
// verse_of_the_day.h), as plain text, as JSON or as VORLIX shows it.
#include <algorithm>

#include "command_context.h"
#include "day_clock.h"
#include "today_output.h"
#include "verse_of_the_day.h"
#include "vorlix_reading.h"

namespace vqt {

int commandToday(Context& context) {
  const Options& options = context.options;
  if (options.operands.size() > 1) return failWith(context, kExitUsage, "too many arguments for today; try 'vqt help today'");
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
  const std::optional<std::string> operand = options.operands.empty() ? std::nullopt : std::optional(options.operands[0]);
  const std::string file = versePathFor(context, operand).file;
  std::string bytes;
  if (!readWholeFile(context, file, bytes)) return kExitUsage;
  const VorlixReading reading = readAsVorlix(bytes);
  if (reading.header != HeaderOutcome::kAccepted) {
    return failWith(context, kExitCheckFailed, file + ": VORLIX refuses its header; see 'vqt check'");
  }
  // The verses VORLIX can show: those of the declared count that the file holds.
  const int showable = std::min(*reading.declaredCount, static_cast<int>(reading.verses.size()));
  if (showable < 1) return failWith(context, kExitCheckFailed, file + " holds no verse VORLIX can show; see 'vqt check'");
  TodayVerse today{date, verseOfTheDay(date, showable), {}};
  const VerseText& verse = reading.verses[static_cast<std::size_t>(today.verse.number - 1)];
  today.lines = verse.lines;
  if (options.screen) {
    showAsVorlix(context, reading, verse);
  } else if (options.json) {
    context.host.out << todayAsJson(today);
  } else {
    context.host.out << todayAsText(today, context.host.personText);
  }
  return kExitOk;
}

}  // namespace vqt
