// The physical lines of a verse file's bytes, for telling where a finding is:
// the data up to the first byte 26 cut into lines at CR LF, at a CR alone and
// at an LF alone, each line knowing how it ended. VORLIX itself reads lines
// only through the library's TextInputFile; this cut is what an editor shows.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace vqt {

enum class LineEnd { kCrLf, kCr, kLf, kCrCrLf, kNone };

struct PhysicalLine {
  std::string_view text;  // without its line end
  LineEnd end = LineEnd::kNone;
};

struct ScannedFile {
  std::vector<PhysicalLine> lines;
  std::string_view data;                    // the bytes before the first byte 26
  std::optional<std::size_t> endOfData;     // offset of the first byte 26
  std::string_view afterEndOfData;          // the bytes after it
};

ScannedFile scanLines(std::string_view bytes);

}  // namespace vqt
