// vqt list [PATH] and vqt show N [PATH]: the verses as VORLIX reads them.
#include <cstdlib>

#include "command_context.h"
#include "verse_build.h"
#include "vorlix_program.h"
#include "vorlix_reading.h"
#include "vorlix_texts.h"
#include "versecore/text_screen.h"

namespace vqt {
namespace {

constexpr std::int16_t kBannerColor = 15;

// Reads the verse file named by the operand at `index` (if any) and the
// verses VORLIX finds in it; false after reporting when it cannot.
bool readVerses(Context& context, std::size_t index, VorlixReading& reading, std::string& file) {
  if (context.options.operands.size() > index + 1) {
    failWith(context, kExitUsage, "too many arguments for " + context.options.command + "; try 'vqt --help'");
    return false;
  }
  const std::optional<std::string> operand =
      context.options.operands.size() > index ? std::optional(context.options.operands[index]) : std::nullopt;
  file = versePathFor(context, operand).file;
  std::string bytes;
  if (!readWholeFile(context, file, bytes)) return false;
  reading = readAsVorlix(bytes);
  if (reading.header != HeaderOutcome::kAccepted) {
    failWith(context, kExitCheckFailed, file + ": VORLIX refuses its header; see 'vqt check'");
    return false;
  }
  return true;
}

// The reference of a verse: its last line when that is "  -- ...".
std::string referenceOf(const VerseText& verse) {
  if (verse.lines.size() < 2 || !verse.lines.back().starts_with(kReferencePrefix)) return "";
  return verse.lines.back().substr(kReferencePrefix.size());
}

}  // namespace

void showAsVorlix(Context& context, const VorlixReading& reading, const VerseText& verse) {
  context.host.withScreen([&](versecore::TextScreen& screen) {
    if (reading.screenOption.starts_with(vorlix::kClearScreenWord)) screen.clear();
    screen.setColor(kBannerColor);
    screen.printLine(std::string(vorlix::kBannerTitle) + std::string(vorlix::kBannerNotice[0]));
    screen.printLine(vorlix::kBannerNotice[1]);
    screen.setColor(static_cast<std::int16_t>(*reading.color));
    screen.printLine("");
    screen.printLine("");
    for (const std::string& line : verse.lines) screen.printLine(line);
  });
}

int commandList(Context& context) {
  VorlixReading reading;
  std::string file;
  if (!readVerses(context, 0, reading, file)) return context.options.operands.size() > 1 ? kExitUsage : kExitCheckFailed;
  for (std::size_t k = 0; k < reading.verses.size(); ++k) {
    const VerseText& verse = reading.verses[k];
    std::string line = std::to_string(k + 1) + "\t" + (verse.lines.empty() ? std::string() : shownText(verse.lines.front()));
    const std::string reference = referenceOf(verse);
    if (!reference.empty() && verse.lines.size() > 1) line += "\t" + shownText(reference);
    context.host.out << line << "\n";
  }
  return kExitOk;
}

int commandShow(Context& context) {
  if (context.options.operands.empty()) return failWith(context, kExitUsage, "show needs a verse number; try 'vqt --help'");
  const std::string& number = context.options.operands.front();
  char* end = nullptr;
  const long pick = std::strtol(number.c_str(), &end, 10);
  if (number.empty() || *end != '\0' || pick < 1) return failWith(context, kExitUsage, "not a verse number: '" + number + "'");
  VorlixReading reading;
  std::string file;
  if (!readVerses(context, 1, reading, file)) return context.options.operands.size() > 2 ? kExitUsage : kExitCheckFailed;
  if (pick > static_cast<long>(reading.verses.size())) {
    return failWith(context, kExitCheckFailed, file + " holds " + std::to_string(reading.verses.size()) + " verses");
  }
  showAsVorlix(context, reading, reading.verses[static_cast<std::size_t>(pick - 1)]);
  return kExitOk;
}

}  // namespace vqt
