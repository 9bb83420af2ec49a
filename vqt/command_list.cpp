// vqt list [PATH] and vqt show N [PATH]: the verses as VORLIX reads them.
#include <cstdlib>

#include "command_context.h"
#include "verse_build.h"
#include "vorlix_program.h"
#include "verse_file_reading.h"
#include "vorlix_texts.h"
#include "versecore/text_screen.h"

namespace vqt {
namespace {

constexpr std::int16_t kBannerColor = 15;

// Reads the verse file named by the operand at `index` (if any) and the
// verses VORLIX finds in it; false after reporting when it cannot.
bool readVerses(Context& context, std::size_t index, VerseFileReading& reading, std::string& file, std::string& bytes) {
  if (context.options.operands.size() > index + 1) {
    failWith(context, kExitUsage, "too many arguments for " + context.options.command + "; try 'vqt --help'");
    return false;
  }
  const std::optional<std::string> operand =
      context.options.operands.size() > index ? std::optional(context.options.operands[index]) : std::nullopt;
  file = versePathFor(context, operand).file;
  if (!readWholeFile(context, file, bytes)) return false;
  reading = readVerseBytes(bytes);
  if (reading.header != HeaderOutcome::kAccepted) {
    failWith(context, kExitCheckFailed, file + ": VORLIX refuses its header; see 'vqt check'");
    return false;
  }
  return true;
}

// The reference of a verse: its last line when that is "  -- ...".
std::string referenceOf(const std::vector<std::string>& lines) {
  if (lines.size() < 2 || !lines.back().starts_with(kReferencePrefix)) return "";
  return lines.back().substr(kReferencePrefix.size());
}

}  // namespace

int commandList(Context& context) {
  VerseFileReading reading;
  std::string file;
  std::string bytes;
  if (!readVerses(context, 0, reading, file, bytes)) return context.options.operands.size() > 1 ? kExitUsage : kExitCheckFailed;
  for (std::size_t k = 0; k < reading.verses.size(); ++k) {
    const std::vector<std::string> lines = readVerseText(bytes, reading.verses[k]);
    std::string line = std::to_string(k + 1) + "\t" + (lines.empty() ? std::string() : shownText(lines.front()));
    const std::string reference = referenceOf(lines);
    if (!reference.empty() && lines.size() > 1) line += "\t" + shownText(reference);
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
  VerseFileReading reading;
  std::string file;
  std::string bytes;
  if (!readVerses(context, 1, reading, file, bytes)) return context.options.operands.size() > 2 ? kExitUsage : kExitCheckFailed;
  if (pick > static_cast<long>(reading.verses.size())) {
    return failWith(context, kExitCheckFailed, file + " holds " + std::to_string(reading.verses.size()) + " verses");
  }
  const std::vector<std::string> lines = readVerseText(bytes, reading.verses[static_cast<std::size_t>(pick - 1)]);
  // What VORLIX prints when its pick is this verse: the screen cleared when
  // line 2 asks, the banner in bright white, two empty lines and the verse
  // in the file's colour.
  context.host.withScreen([&](versecore::TextScreen& screen) {
    if (reading.screenOption.text.starts_with(vorlix::kClearScreenWord)) screen.clear();
    screen.setColor(kBannerColor);
    screen.printLine(std::string(vorlix::kBannerTitle) + std::string(vorlix::kBannerNotice[0]));
    screen.printLine(vorlix::kBannerNotice[1]);
    screen.setColor(static_cast<std::int16_t>(*reading.colorValue));
    screen.printLine("");
    screen.printLine("");
    for (const std::string& line : lines) screen.printLine(line);
  });
  return kExitOk;
}

}  // namespace vqt
