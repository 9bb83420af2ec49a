// The findings of `vqt check` about a verse file's bytes and physical lines,
// whatever VORLIX's reading makes of them: line ends other than CR LF, lines
// too long to be read, bytes 0, control bytes and UTF-8 in verse lines, lines
// wider than the screen, data after a byte 26.
#pragma once

#include <vector>

#include "diagnostic.h"
#include "line_scan.h"

namespace vqt {

void checkLinesAndBytes(const ScannedFile& scanned, std::vector<Diagnostic>& diagnostics);

}  // namespace vqt
