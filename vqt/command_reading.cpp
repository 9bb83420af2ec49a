#include "command_reading.h"

#include <cstring>
#include <memory>
#include <optional>

#include "command_context.h"
#include "file_host.h"
#include "verse_file_reading.h"
#include "versecore/ports/byte_source.h"
#include "view_source.h"

namespace vqt {

int readStreamed(Context& context, const std::string& path, const StreamedUse& read) {
  FileHost& files = context.host.files;
  FileFacts facts;
  files.inspect(path, facts);
  int error = 0;
  try {
    if (facts.exists && facts.kind != FileKind::kRegular) {
      std::string bytes;
      if ((error = files.readFile(path, bytes)) != 0) throw ReadFailed{error};
      ViewSource source(bytes);
      return read(source, [&] { return std::unique_ptr<versecore::ByteSource>(std::make_unique<ViewSource>(bytes)); });
    }
    std::unique_ptr<versecore::ByteSource> source;
    if ((error = files.openForReading(path, source)) != 0) throw ReadFailed{error};
    return read(*source, [&] {
      std::unique_ptr<versecore::ByteSource> again;
      if (const int failed = files.openForReading(path, again)) throw ReadFailed{failed};
      return again;
    });
  } catch (const ReadFailed& failed) {
    return failWith(context, kExitUsage, path + ": " + std::strerror(failed.error));
  }
}

int readAcceptedFile(Context& context, const std::string& file, const AcceptedUse& use) {
  return readStreamed(context, file, [&](versecore::ByteSource& source, const Reopen& reopen) {
    const VerseFileReading reading = readVerseFile(source);
    if (reading.header != HeaderOutcome::kAccepted) {
      return failWith(context, kExitCheckFailed, file + ": VORLIX refuses its header; see 'vqt check'");
    }
    VerseRereader text(reopen);
    return use({file, reading, text});
  });
}

int readAcceptedVerses(Context& context, std::size_t index, const AcceptedUse& use) {
  const std::vector<std::string>& operands = context.options.operands;
  if (operands.size() > index + 1) {
    return failWith(context, kExitUsage, "too many arguments for " + context.options.command + "; try 'vqt --help'");
  }
  const std::optional<std::string> operand = operands.size() > index ? std::optional(operands[index]) : std::nullopt;
  return readAcceptedFile(context, versePathFor(context, operand).file, use);
}

}  // namespace vqt
