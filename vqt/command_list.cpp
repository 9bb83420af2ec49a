// vqt list [PATH]: the verses as VORLIX reads them, numbered, each with its
// first line and its reference.
#include "command_context.h"
#include "commands.h"
#include "verse_build.h"
#include "verse_file_reading.h"

namespace vqt {
namespace {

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
  if (const int status = readAcceptedVerses(context, 0, reading, file, bytes)) return status;
  for (std::size_t k = 0; k < reading.verses.size(); ++k) {
    const std::vector<std::string> lines = readVerseText(bytes, reading.verses[k]);
    // Text for a person: in the locale's character set, as VORLIX shows it.
    const PersonText& shown = context.host.personText;
    std::string line = std::to_string(k + 1) + "\t" + (lines.empty() ? std::string() : shown(lines.front()));
    const std::string reference = referenceOf(lines);
    if (!reference.empty() && lines.size() > 1) line += "\t" + shown(reference);
    context.host.out << line << "\n";
  }
  return kExitOk;
}

}  // namespace vqt
