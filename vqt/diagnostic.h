// Diagnostic: one finding of `vqt check` about a verse file, at a line and a
// column (both from 1; column 0 when the finding is about the whole line or
// file), with a line that tells how to fix it. An error means some VORLIX run
// shows a message or a report instead of a verse; a warning means VORLIX shows
// the verse, but perhaps not as meant.
#pragma once

#include <string>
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

// "FILE:LINE:COL: error: TEXT" then "  HINT" (each with its line end).
std::string formatDiagnostic(const std::string& fileName, const Diagnostic& diagnostic, bool colour);

int countOf(const std::vector<Diagnostic>& diagnostics, Severity severity);

}  // namespace vqt
