// TextScreen: the one text output of a process. It prints texts and lines with
// the fit rule, numbers in the system's format, sets the PC palette colour and
// clears. Its target is chosen once at start: a Display (the console screen
// model) when standard output is a terminal, else the output stream, which
// receives exact bytes with CR LF line ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace versecore {

class Display;
class OutputStream;
class ScreenTarget;

// The text of a single-precision value, sign position included (" 365", "-2.5",
// " 1E+07").
std::string formatNumber(float value);

class TextScreen {
 public:
  explicit TextScreen(OutputStream& stream);  // output-stream target
  explicit TextScreen(Display& display);      // screen target
  ~TextScreen();
  TextScreen(const TextScreen&) = delete;
  TextScreen& operator=(const TextScreen&) = delete;

  void printText(std::string_view text);
  void printLine(std::string_view text);
  void printNumberLine(float value);
  void setColor(std::int16_t color);  // 0 to 31, else RunError 5
  void clear();
  void restoreAtExit();               // once, at program end

  // For the run's own report and key prompt, which bypass the fit rule and
  // set no colour: the bytes as they are (in the current attribute on the
  // screen, by the stream table on the stream), and a line end, the same as
  // printLine's.
  void writeUnfitted(std::string_view text);
  void lineEnd();

  bool isScreen() const;

 private:
  std::uint8_t attribute() const;
  // The fit rule, then the bytes.
  void fitAndWrite(std::string_view text);

  std::unique_ptr<ScreenTarget> target_;
  int foreground_ = 7;
  int background_ = 0;
  bool blink_ = false;
};

}  // namespace versecore
