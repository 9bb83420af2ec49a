// checkVerseFile: the verdict of `vqt check` on a verse file's bytes: the
// findings about its lines and bytes (line_checks.h), then those about what
// VORLIX reads. The header and the verse walk are decided by the library's
// reader (VerseFileReading), so an error here is exactly a VORLIX run that
// shows a message or an error report; positions come from the file's
// physical lines.
#pragma once

#include <string_view>

#include "check_report.h"
#include "verse_file_reading.h"

namespace vqt {

CheckReport checkVerseFile(std::string_view bytes);

}  // namespace vqt
