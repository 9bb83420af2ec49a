/*
 * Opens a verse file for the commands that only read it and turns read failures into exit 2.
 * readStreamed gives its callback a source and a reopen function; failures thrown from either,
 * including during the callback, are caught in its try block. readAcceptedFile adds the header
 * test on top of it, and readAcceptedVerses adds the operand count and the path lookup.
 */
#include "command_reading.h"

#include <cstring>
#include <memory>
#include <optional>

#include "command_context.h"
#include "file_host.h"
#include "verse_file_reading.h"
#include "versecore/ports/byte_source.h"
#include "view_source.h"
#include "vqt_texts.h"

namespace vqt {
namespace {

// The name reached another file when it was opened again.
struct Replaced {};

}  // namespace

int readStreamed(Context& context, const std::string& path, const StreamedUse& read) {
  FileHost& files = context.host.files;
  FileFacts facts;
  files.inspect(path, facts);
  try {
    // The bytes read whole live until `read` returns, so every reopen is a new ViewSource over the
    // same memory.
    if (facts.exists && facts.kind != FileKind::kRegular) {
      std::string bytes;
      if (const int error = files.readFile(path, bytes)) throw ReadFailed{error};
      ViewSource source(bytes);
      return read(source, [&] { return std::unique_ptr<versecore::ByteSource>(std::make_unique<ViewSource>(bytes)); });
    }
    const std::unique_ptr<versecore::ByteSource> source = openOrThrow(files, path);
    const std::optional<versecore::FileIdentity> first = source->identity();
    return read(*source, [&] {
      std::unique_ptr<versecore::ByteSource> again = openOrThrow(files, path);
      // Another file under the name (an edit renamed a new one into place):
      // what the first reading found is not where it was.
      const std::optional<versecore::FileIdentity> now = again->identity();
      // The identities are compared only when both are known; a host that cannot tell lets the
      // reopen through.
      if (first && now && *first != *now) throw Replaced{};
      return again;
    });
  } catch (const ReadFailed& failed) {
    return failWith(context, kExitUsage, path + ": " + std::strerror(failed.error));
  } catch (const Replaced&) {
    return failWith(context, kExitUsage, path + std::string(texts::kReplacedWhileRead));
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
  // With index 1 (show N PATH) up to two operands are accepted: the number and an optional path.
  if (operands.size() > index + 1) {
    return failWith(context, kExitUsage, "too many arguments for " + context.options.command + "; try 'vqt --help'");
  }
  const std::optional<std::string> operand = operands.size() > index ? std::optional(operands[index]) : std::nullopt;
  return readAcceptedFile(context, versePathFor(context, operand).file, use);
}

}  // namespace vqt
