#include "line_scan.h"

#include "versecore/text_input_file.h"

namespace vqt {

ScannedFile scanLines(std::string_view bytes) {
  ScannedFile scanned;
  const std::size_t stop = bytes.find(static_cast<char>(versecore::kEndOfDataByte));
  scanned.data = bytes.substr(0, stop);
  if (stop != std::string_view::npos) {
    scanned.endOfData = stop;
    scanned.afterEndOfData = bytes.substr(stop + 1);
  }
  const std::string_view data = scanned.data;
  std::size_t start = 0;
  while (start < data.size()) {
    std::size_t end = data.find_first_of("\r\n", start);
    PhysicalLine line;
    if (end == std::string_view::npos) {
      line.text = data.substr(start);
      line.end = LineEnd::kNone;
      scanned.lines.push_back(line);
      break;
    }
    line.text = data.substr(start, end - start);
    std::size_t next = end + 1;
    if (data[end] == '\n') {
      line.end = LineEnd::kLf;
    } else if (next < data.size() && data[next] == '\n') {
      line.end = LineEnd::kCrLf;
      next += 1;
    } else if (next + 1 < data.size() && data[next] == '\r' && data[next + 1] == '\n') {
      line.end = LineEnd::kCrCrLf;
      next += 2;
    } else {
      line.end = LineEnd::kCr;
    }
    scanned.lines.push_back(line);
    start = next;
  }
  return scanned;
}

}  // namespace vqt
