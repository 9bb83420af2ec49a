/*
 * Gathers bytes for the output stream in pending_ and writes them in one call at endOperation,
 * while column_ follows the position for the fit rule.
 */
#include "core/stream_target.h"

#include "versecore/ports/output_stream.h"

namespace versecore {

void StreamTarget::write(std::string_view bytes, Attribute) {
  std::string& out = pending_;
  for (char c : bytes) {
    switch (static_cast<unsigned char>(c)) {
      case 0:
        break;
      case 10:
      case 13:
        out += "\r\n";
        column_ = 1;
        break;
      case 9:
        out += c;
        // Moves to the column after the next multiple of 8: column 1 or 5 goes to 9, column 9 to
        // 17.
        column_ = (column_ + 8) / 8 * 8 + 1;
        break;
      case 11:
      case 12:
        out += c;
        column_ = 1;
        break;
      default:
        out += c;
        ++column_;
        break;
    }
  }
}

void StreamTarget::lineEnd(Attribute) {
  pending_ += "\r\n";
  column_ = 1;
}

void StreamTarget::endOperation() {
  if (pending_.empty()) return;
  stream_.write(pending_);
  pending_.clear();
}

}  // namespace versecore
