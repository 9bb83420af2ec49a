// RawTerminal: one terminal's input switched out of line mode for a while.
// The settings found are taken once, when the RawTerminal is made; a raw mode
// is then put in force, and the settings found are put back when the
// RawTerminal goes or `restore` is called (as often as wanted: only the first
// call after `enter` does anything). While a raw mode is in force the exit
// guard knows both the settings found and the raw ones, so that a terminating
// signal puts the terminal back, a stop (Ctrl-Z) hands it back and a
// continue in the foreground sets the raw mode again.
//
// The three users: the key prompt (one key, nothing echoed, every key
// answers, Ctrl-C included), the keyboard and other terminals read as a verse
// file (bytes as typed, nothing echoed), and the cursor question at start
// (line editing and echo off, signals kept, reads that never wait).
#pragma once

#include <termios.h>

#include <optional>

namespace versecore {

class RawTerminal {
 public:
  enum class Mode {
    kQuestion,      // no line mode, no echo, a read never waits; Ctrl-C still a signal
    kKeyPress,      // no line mode, no echo, no signal keys, no flow control; a read waits for one byte
    kDeviceInput,   // bytes as typed: no line mode, echo, signal keys or input translation
  };

  // Takes the settings of the terminal open as `fd` (not owned); when `fd`
  // is no terminal, isTerminal() is false and nothing else does anything.
  explicit RawTerminal(int fd);
  ~RawTerminal() { restore(); }
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;

  bool isTerminal() const { return saved_.has_value(); }
  // The failure of taking the settings (errno), when isTerminal() is false.
  int probeError() const { return probeError_; }

  // Puts `mode` in force. False, with errno set, when the terminal refuses.
  bool enter(Mode mode);
  // Puts the settings found back.
  void restore();

  // The settings of `mode` made from `found`.
  static termios settingsFor(const termios& found, Mode mode);

 private:
  int fd_;
  std::optional<termios> saved_;
  int probeError_ = 0;
  bool active_ = false;
};

}  // namespace versecore
