// CheckReport: what `vqt check` found in a verse file (its findings, the
// verses it counted, the count line 4 declares) and the summary line made
// from it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "diagnostic.h"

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

// The last line of check's output: "365 verses, line 4 says 365: ok".
std::string summaryLine(const CheckReport& report);

}  // namespace vqt
