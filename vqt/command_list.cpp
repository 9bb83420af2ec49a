// vqt list [PATH]: the verses as VORLIX reads them, numbered, each with its
// first line and its reference.
#include "command_context.h"
#include "command_reading.h"
#include "commands.h"
#include "verse_build.h"
#include "verse_file_reading.h"

namespace vqt {

int commandList(Context& context) {
  return readAcceptedVerses(context, 0, [&](const AcceptedVerses& verses) {
    const std::vector<VerseSpan>& spans = verses.reading.verses;
    // Text for a person: in the locale's character set, as VORLIX shows it.
    const PersonText& shown = context.host.personText;
    for (std::size_t k = 0; k < spans.size(); ++k) {
      // The first line, and the last when it is a reference ("  -- ...").
      std::string first;
      std::string last;
      std::size_t lines = 0;
      verses.text.forEachLine(spans[k], [&](const std::string& line) {
        if (lines++ == 0) first = line;
        last = line;
      });
      std::string entry = std::to_string(k + 1) + "\t" + (lines == 0 ? std::string() : shown(first));
      if (lines > 1 && last.starts_with(kReferencePrefix) && last.size() > kReferencePrefix.size()) {
        entry += "\t" + shown(std::string_view(last).substr(kReferencePrefix.size()));
      }
      context.host.out << entry << "\n";
    }
    return kExitOk;
  });
}

}  // namespace vqt
