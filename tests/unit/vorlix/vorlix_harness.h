// VorlixHarness: one VORLIX run inside the test process, on a verse file in a
// temporary directory (the host root of its file system, also the current
// directory), with the clock fixed and the output captured as stream bytes or
// shown on an in-memory display.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "capture_stream.h"
#include "memory_display.h"
#include "temp_dir.h"
#include "test_run.h"
#include "versecore/ports/clock.h"
#include "versecore/random_source.h"
#include "versecore/text_input_file.h"
#include "versecore/text_screen.h"
#include "vorlix_banner.h"
#include "vorlix_program.h"
#include "vorlix_texts.h"

namespace vorlixtest {

class FixedClock final : public versecore::Clock {
 public:
  explicit FixedClock(versecore::TimeOfDay time) : time_(time) {}
  versecore::TimeOfDay localTimeOfDay() const override { return time_; }

 private:
  versecore::TimeOfDay time_;
};

inline constexpr versecore::TimeOfDay kNoon{12, 0, 0, 0};      // picks verse 201 of 365
inline constexpr versecore::TimeOfDay kMidnight{0, 0, 0, 0};   // picks verse 279 of 365

// A verse file: the header lines, then the verses, each closed by "@", CR LF.
inline std::string verseFile(const std::vector<std::string>& headerLines, const std::vector<std::string>& verses,
                             const std::string& after = "") {
  std::string file;
  for (const std::string& line : headerLines) file += line + "\r\n";
  for (const std::string& verse : verses) file += verse + "\r\n@\r\n";
  return file + after;
}

inline std::vector<std::string> numberedVerses(int count) {
  std::vector<std::string> verses;
  for (int i = 1; i <= count; ++i) verses.push_back("Verse " + std::to_string(i));
  return verses;
}

inline std::string header(const std::string& screenOption, const std::string& color, const std::string& count) {
  return std::string(versecore::kSignatureLine) + "\r\n" + screenOption + "\r\n" + color + "\r\n" + count + "\r\n";
}

template <std::size_t N>
std::string linesOf(const std::array<std::string_view, N>& message) {
  std::string bytes;
  for (std::string_view line : message) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

inline std::string bannerBytes() {
  const std::array<std::string, 2> banner = vorlix::bannerLines();
  return banner[0] + "\r\n" + banner[1] + "\r\n\r\n\r\n";
}

class VorlixHarness {
 public:
  explicit VorlixHarness(versecore::TimeOfDay time = kNoon) : clock_(time) {}

  testsupport::TempDir& dir() { return dir_; }

  // Runs VORLIX with `commandTail` and returns the bytes of its output.
  std::string runToStream(const std::string& commandTail) {
    testsupport::CaptureStream stream;
    versecore::TextScreen screen(stream);
    run(screen, commandTail);
    return stream.bytes();
  }

  // Runs VORLIX on `display`.
  void runOnDisplay(versecore::MemoryDisplay& display, const std::string& commandTail) {
    versecore::TextScreen screen(display);
    run(screen, commandTail);
  }

 private:
  void run(versecore::TextScreen& screen, const std::string& commandTail) {
    testsupport::TestRun programRun({vorlix::kModuleName, true}, screen, dir_.path());
    versecore::RandomSource random;
    vorlix::VorlixServices services{screen, programRun.files(), random, clock_};
    programRun.execute([&] { vorlix::vorlixMain(commandTail, services); });
  }

  testsupport::TempDir dir_;
  FixedClock clock_;
};

}  // namespace vorlixtest
