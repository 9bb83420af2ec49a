// Diagnostic: one finding of `vqt check` about a verse file, at a line and a
// column (both from 1; column 0 when the finding is about the whole line or
// file), with a line that tells how to fix it. An error means some VORLIX run
// shows a message or a report instead of a verse; a warning means VORLIX shows
// the verse, but perhaps not as meant.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vqt {

enum class Severity { kError, kWarning };

struct Diagnostic {
  Severity severity = Severity::kError;
  int line = 0;
  int column = 0;
  std::string text;
  std::string hint;
};

// The text and the hint of a finding are ASCII but for the verse bytes they
// quote, which stay in the verse file's code page until they are shown.
//
// "FILE:LINE:COL: error: TEXT" then "  HINT" (each with its line end), the
// text and the hint through `shown` (code page bytes to the reader's
// character set).
std::string formatDiagnostic(const std::string& fileName, const Diagnostic& diagnostic, bool colour,
                             const std::function<std::string(std::string_view)>& shown);

int countOf(const std::vector<Diagnostic>& diagnostics, Severity severity);

}  // namespace vqt
