// StreamTarget: the output stream as a TextScreen target. Every byte goes out
// as it is except byte 0 (left out) and bytes 10 and 13 (CR LF); the stream
// column follows the bytes written and serves only the fit rule. Colour and
// clearing write nothing.
// The bytes of one operation go out in one write when it ends.
#pragma once

#include <string>

#include "core/screen_target.h"

namespace versecore {

class OutputStream;

class StreamTarget final : public ScreenTarget {
 public:
  // The fit rule's width where there is no display (80, as on a standard
  // display).
  static constexpr int kWidth = 80;

  explicit StreamTarget(OutputStream& stream) : stream_(stream) {}

  bool isScreen() const override { return false; }
  int width() const override { return kWidth; }
  long columnsUsed() const override { return column_ - 1; }
  void write(std::string_view bytes, Attribute attribute) override;
  void lineEnd(Attribute attribute) override;
  void clear(Attribute) override {}
  void beforeColorChange(Attribute) override {}
  void restoreAtExit() override {}
  void endOperation() override;

 private:
  OutputStream& stream_;
  std::string pending_;
  long column_ = 1;
};

}  // namespace versecore
