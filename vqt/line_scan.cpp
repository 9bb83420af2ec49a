/*
 * Holds each line's text until it ends and hands it on whole, or in pieces once it grows past
 * `kHeldLine`.
 */
#include "line_scan.h"

namespace vqt {

void LineSplitter::text(std::string_view run, bool) {
  held_ += run;
  if (held_.size() > kHeldLine) {
    long_ = true;
    sink_.longLinePiece(held_);
    held_.clear();
  }
}

void LineSplitter::lineEnd(LineEnd end) {
  // A long line's last held piece goes before its end.
  if (long_) {
    if (!held_.empty()) sink_.longLinePiece(held_);
    sink_.longLineEnd(end);
  } else {
    sink_.line(held_, end);
  }
  held_.clear();
  long_ = false;
}

}  // namespace vqt
