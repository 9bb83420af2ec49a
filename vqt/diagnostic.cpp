/*
 * Renders one finding as a compiler-style line with an optional hint line, and counts the findings
 * of one severity.
 */
#include "diagnostic.h"

#include <algorithm>

#include "vqt_texts.h"

namespace vqt {

std::string formatDiagnostic(const std::string& fileName, const Diagnostic& diagnostic, bool colour,
                             const std::function<std::string(std::string_view)>& shown) {
  const bool error = diagnostic.severity == Severity::kError;
  std::string out = fileName + ":" + std::to_string(diagnostic.line) + ":" + std::to_string(diagnostic.column) + ": ";
  // Colour wraps only the word "error" or "warning": red for errors, magenta for warnings.
  if (colour) out += error ? texts::kRedOn : texts::kMagentaOn;
  out += error ? texts::kErrorWord : texts::kWarningWord;
  if (colour) out += texts::kColourOff;
  // The text and the hint go through `shown`; the file name and the numbers are printed as they
  // are.
  out += ": " + shown(diagnostic.text) + "\n";
  // A hint gets its own line, indented by two blanks, only when it is not empty.
  if (!diagnostic.hint.empty()) out += "  " + shown(diagnostic.hint) + "\n";
  return out;
}

int countOf(const std::vector<Diagnostic>& diagnostics, Severity severity) {
  return static_cast<int>(std::count_if(diagnostics.begin(), diagnostics.end(),
                                        [severity](const Diagnostic& d) { return d.severity == severity; }));
}

}  // namespace vqt
