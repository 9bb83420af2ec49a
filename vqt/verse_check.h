// checkVerseFile: the verdict of `vqt check` on a verse file's bytes: the
// findings about its lines and bytes (line_checks.h), then those about what
// VORLIX reads. The header and the verse walk are decided by the library's
// reader (VerseFileReading), so an error here is exactly a VORLIX run that
// shows a message or an error report; positions come from the file's
// physical lines.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "check_report.h"
#include "verse_file_reading.h"
#include "verse_rereader.h"

namespace versecore {
class ByteSource;
class TextInputFile;
}  // namespace versecore

namespace vqt {

// The check of a file streamed once from `source`, holding no copy of it.
// The file is opened again by `reopen` only where a finding needs bytes
// already gone: VORTALLY's count when VORLIX refuses the header, and the
// text of a verse that may be taller than the screen. The reading the check
// made goes to `reading` when one is given.
CheckReport checkVerseSource(versecore::ByteSource& source, const Reopen& reopen, VerseFileReading* reading = nullptr);
// The check of bytes held in memory.
CheckReport checkVerseFile(std::string_view bytes);
// VORTALLY's count of `file`, read from where it stands: 0 when the reading
// ends by an error.
int countVortallyWay(versecore::TextInputFile& file);

}  // namespace vqt
