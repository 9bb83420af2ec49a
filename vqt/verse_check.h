// checkVerseFile: the verdict of `vqt check` on a verse file's bytes. The
// header and the verse walk are decided by the library's reader
// (VerseFileReading), so an error here is exactly a VORLIX run that shows a
// message or an error report; positions come from the file's physical lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostic.h"
#include "verse_file_reading.h"

namespace vqt {

struct CheckReport {
  std::vector<Diagnostic> diagnostics;  // ordered by line and column
  // The verses closed by "@" that VORLIX finds after the header; when VORLIX
  // refuses the header, the lines beginning with "@" that VORTALLY counts.
  int verseCount = 0;
  std::optional<int> declaredCount;     // line 4 as VORLIX reads it

  int errors() const { return countOf(diagnostics, Severity::kError); }
  int warnings() const { return countOf(diagnostics, Severity::kWarning); }
};

CheckReport checkVerseFile(std::string_view bytes);

// The last line of check's output: "365 verses, line 4 says 365: ok".
std::string summaryLine(const CheckReport& report);

// The first line of what a VORLIX run shows for `verdict`'s end (the message
// or the error report).
std::string vorlixEndText(PickOutcome outcome, versecore::ErrorCode error);

}  // namespace vqt
