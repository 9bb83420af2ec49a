// How the commands that only read a verse file (check, list, show, today,
// export) read it: streamed once through the one reading (verse_file_reading.h),
// never held whole, the text of the verses they need read again from the
// file opened anew (verse_rereader.h). A file that cannot be opened, or a
// read of it that fails later, is told as "vqt: FILE: reason", exit 2; so is
// a file that another took the place of between two openings.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "verse_rereader.h"

namespace versecore {
class ByteSource;
}

namespace vqt {

struct Context;
struct VerseFileReading;

// Runs `read` on the file at `path` opened for reading, with a way to open it
// again from its first byte. A regular file is read from the host each time;
// anything else (a FIFO, a device) gives its bytes only once, so they are
// read whole and given again from memory. Returns what `read` returns, or 2
// after reporting a failed open or read.
using StreamedUse = std::function<int(versecore::ByteSource& source, const Reopen& reopen)>;
int readStreamed(Context& context, const std::string& path, const StreamedUse& read);

// A verse file whose header VORLIX accepts: its name, what VORLIX reads in it,
// and the text of its verses, read again (in file order: one forward walk).
struct AcceptedVerses {
  const std::string& file;
  const VerseFileReading& reading;
  VerseRereader& text;
};
using AcceptedUse = std::function<int(const AcceptedVerses& verses)>;

// Reads the verse file `file` once and runs `use` with it. Returns what `use`
// returns, or after reporting: 1 when VORLIX refuses its header, 2 when the
// file cannot be read.
int readAcceptedFile(Context& context, const std::string& file, const AcceptedUse& use);

// The same for the verse file named by the operand at `index` (if any, else
// the one of -C DIR or the current directory); 2 when there are operands
// beyond `index`.
int readAcceptedVerses(Context& context, std::size_t index, const AcceptedUse& use);

}  // namespace vqt
