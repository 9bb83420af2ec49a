// The findings of `vqt check` about a verse file's bytes and physical lines,
// whatever VORLIX's reading makes of them: line ends other than CR LF, lines
// too long to be read, bytes 0, control bytes and UTF-8 in verse lines, lines
// wider than the screen, data after a byte 26.
#pragma once

#include <string_view>
#include <vector>

#include "diagnostic.h"
#include "line_scan.h"

namespace vqt {

void checkLinesAndBytes(const ScannedFile& scanned, std::vector<Diagnostic>& diagnostics);

// The screen's width, and the columns `text` takes on it printed from the
// first column (a tab moves to the next multiple of 8; byte 0 vanishes).
inline constexpr int kScreenColumns = 80;
int displayWidth(std::string_view text);

}  // namespace vqt
