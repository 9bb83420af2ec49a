// vqt list [PATH]: the verses as VORLIX reads them, numbered, each with its
// first line and its reference.
#include "code_page.h"
#include "command_context.h"
#include "commands.h"
#include "verse_build.h"
#include "vorlix_reading.h"

namespace vqt {
namespace {

// The reference of a verse: its last line when that is "  -- ...".
std::string referenceOf(const VerseText& verse) {
  if (verse.lines.size() < 2 || !verse.lines.back().starts_with(kReferencePrefix)) return "";
  return verse.lines.back().substr(kReferencePrefix.size());
}

}  // namespace

int commandList(Context& context) {
  VorlixReading reading;
  std::string file;
  if (const int status = readAcceptedVerses(context, 0, reading, file)) return status;
  for (std::size_t k = 0; k < reading.verses.size(); ++k) {
    const VerseText& verse = reading.verses[k];
    std::string line = std::to_string(k + 1) + "\t" + (verse.lines.empty() ? std::string() : codePageToUtf8(verse.lines.front()));
    const std::string reference = referenceOf(verse);
    if (!reference.empty() && verse.lines.size() > 1) line += "\t" + codePageToUtf8(reference);
    context.host.out << line << "\n";
  }
  return kExitOk;
}

}  // namespace vqt
