// check agrees with VORLIX: on random verse files, every pick that check
// calls good shows its verse when VORLIX's main routine (run with the time of
// day chosen so that the pick is that verse) runs on the file, and every pick
// it calls bad ends with the very message or report check names. A file on
// which some run fails is never called free of errors.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "../vorlix/vorlix_harness.h"
#include "verse_check.h"
#include "verse_file_reading.h"
#include "versecore/run_error.h"
#include "vqt_test_support.h"

namespace {

using namespace vorlixtest;
using vqt::PickOutcome;

// Declared counts are kept at or below 9, so the search over times of day can reach each pick.
constexpr int kMostDeclared = 9;

// A time of day at which VORLIX picks `pick` of `declared` verses.
versecore::TimeOfDay timeForPick(int declared, int pick) {
  // Every (declared, chosen) pair seen in any search is cached. Later calls may then hit at once,
  // and emplace keeps the first time found for each pair.
  static std::map<std::pair<int, int>, versecore::TimeOfDay> found;
  if (const auto known = found.find({declared, pick}); known != found.end()) return known->second;
  for (int h = 0; h < 24; ++h) {
    for (int m = 0; m < 60; ++m) {
      for (int s = 0; s < 60; ++s) {
        // Hundredths are sampled in steps of 7 (0, 7, ..., 98). Each time is turned into seconds
        // and seeds a fresh RandomSource, whose first number goes to pickVerse.
        for (int hh = 0; hh < 100; hh += 7) {
          versecore::RandomSource random;
          random.seed(static_cast<double>(versecore::secondsFromTimeOfDay(h, m, s, hh)));
          const int chosen = vorlix::pickVerse(static_cast<std::int16_t>(declared), random.next());
          found.emplace(std::pair{declared, chosen}, versecore::TimeOfDay{h, m, s, hh});
          if (chosen == pick) return {h, m, s, hh};
        }
      }
    }
  }
  // Only reached if no sampled time gives the pick; the default time is returned so the test can
  // go on.
  ADD_FAILURE() << "no time of day picks " << pick << " of " << declared;
  return {};
}

std::string runVorlix(const std::string& file, versecore::TimeOfDay time) {
  VorlixHarness harness(time);
  harness.dir().writeFile("VORQUOTE.VQT", file);
  return harness.runToStream("");
}

// What the stream receives for one printed verse line.
std::string printedLine(const std::string& line) {
  std::string out;
  // Each CR or LF inside the line becomes CR LF, so "One\rtwo" is expected as "One\r\ntwo\r\n".
  for (char c : line) out += (c == '\n' || c == '\r') ? std::string("\r\n") : std::string(1, c);
  return out + "\r\n";
}

std::string reportText(versecore::ErrorCode code) {
  return std::string(versecore::reportMessageFor(code));
}

class FileMaker {
 public:
  explicit FileMaker(unsigned seed) : random_(seed) {}

  std::string make() {
    std::vector<std::string> lines;
    std::string signature(versecore::kSignatureLine);
    // One signature in 8 has one byte XORed with 0x20, so it no longer matches.
    if (chance(8)) signature[below(signature.size())] ^= 0x20;
    lines.push_back(signature);
    lines.push_back(pickOf({"NOCLS", "CLS", "CLSX", ""}));
    lines.push_back(chance(6) ? pickOf({"32", "-1", "1.5%", "&HE", "", "14 yellow", "40000"}) : "14");
    const int verses = static_cast<int>(below(7));
    // Usually the count is between 1 and verses+3, capped at 9, so some picks lie beyond the last
    // verse. One time in 8 the count is a value other than a plain positive number.
    lines.push_back(chance(8) ? pickOf({"0", "40000", "", "3%"}) : std::to_string(1 + below(std::min(verses + 3, kMostDeclared))));
    for (int v = 0; v < verses; ++v) {
      const int textLines = static_cast<int>(below(4));
      for (int l = 0; l < textLines; ++l) lines.push_back(pickOf({"Text", "", " @ not an end", "tab\there", "nul\0byte", "long line " + std::string(90, 'x')}));
      // One time in five the last verse loses its terminator.
      if (v + 1 < verses || !chance(5)) lines.push_back(pickOf({"@", "@ remark", "@@"}));
    }
    if (chance(6)) lines.push_back("after the last verse");
    std::string end = "\r\n";
    if (chance(10)) end = "\n";
    else if (chance(10)) end = "\r\r\n";
    else if (chance(10)) end = "\r";
    std::string bytes;
    // Each line gets the file's line end, except one line in 30, which ends with an LF alone.
    for (std::size_t i = 0; i < lines.size(); ++i) bytes += lines[i] + (chance(30) ? "\n" : end);
    // Sometimes a byte 26 is put at a random place, the very end included.
    if (chance(10)) bytes.insert(below(bytes.size() + 1), 1, '\x1a');
    return bytes;
  }

 private:
  bool chance(unsigned oneIn) { return below(oneIn) == 0; }
  std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  std::string pickOf(std::initializer_list<std::string> options) { return *(options.begin() + below(options.size())); }

  std::mt19937 random_;
};

void expectHeaderRefusal(const vqt::VerseFileReading& reading, const std::string& output) {
  switch (reading.header) {
    case vqt::HeaderOutcome::kBadSignature: EXPECT_EQ(output, linesOf(vorlix::kBadSignatureMessage)); break;
    case vqt::HeaderOutcome::kBadColor: EXPECT_EQ(output, linesOf(vorlix::kBadColorMessage)); break;
    case vqt::HeaderOutcome::kBadCount: EXPECT_EQ(output, linesOf(vorlix::kBadCountMessage)); break;
    case vqt::HeaderOutcome::kRunError:
      // For a run error, only the end text for the header's error needs to appear somewhere in the
      // output.
      EXPECT_NE(output.find(vqt::vorlixEndText(PickOutcome::kRunError, reading.headerError)), std::string::npos) << output;
      break;
    // Only refused headers are passed in, so this case fails the test.
    case vqt::HeaderOutcome::kAccepted: ADD_FAILURE(); break;
  }
}

void expectPick(const std::string& file, const vqt::VerseFileReading& reading, int pick, const std::string& output) {
  const vqt::PickVerdict verdict = reading.pick(pick);
  switch (verdict.outcome) {
    case PickOutcome::kShowsVerse: {
      std::string expected = bannerBytes();
      // Picks are 1-based, so pick 1 reads the verse at index 0.
      for (const std::string& line : vqt::readVerseText(file, reading.verses[static_cast<std::size_t>(pick - 1)])) expected += printedLine(line);
      EXPECT_EQ(output, expected) << "pick " << pick;
      break;
    }
    case PickOutcome::kEndWhileShowing:
      EXPECT_TRUE(output.starts_with(bannerBytes())) << "pick " << pick;
      EXPECT_TRUE(output.ends_with(linesOf(vorlix::kEndWhileShowingMessage))) << "pick " << pick;
      break;
    case PickOutcome::kEndWhileSkipping: EXPECT_EQ(output, linesOf(vorlix::kEndWhileSkippingMessage)) << "pick " << pick; break;
    case PickOutcome::kRunError: EXPECT_NE(output.find(reportText(verdict.error)), std::string::npos) << "pick " << pick; break;
  }
}

TEST(VqtCheckAgreesWithVorlix, OnRandomFilesEveryPickIsWhatCheckSays) {
  // A fixed seed makes the 300 files the same on every run.
  FileMaker maker(20261213);
  int accepted = 0;
  int failingPicks = 0;
  for (int round = 0; round < 300; ++round) {
    const std::string file = maker.make();
    SCOPED_TRACE(::testing::PrintToString(file));
    const vqt::CheckReport report = vqt::checkVerseFile(file);
    const vqt::VerseFileReading reading = vqt::readVerseBytes(file);
    if (reading.header != vqt::HeaderOutcome::kAccepted) {
      // When the header is refused, the pick plays no part, so any time of day will do.
      expectHeaderRefusal(reading, runVorlix(file, kNoon));
      EXPECT_GT(report.errors(), 0);
      continue;
    }
    ++accepted;
    const int declared = *reading.declaredCount;
    if (declared > kMostDeclared) continue;  // LFs inside line 4 can join digits
    bool anyFails = false;
    for (int pick = 1; pick <= declared; ++pick) {
      expectPick(file, reading, pick, runVorlix(file, timeForPick(declared, pick)));
      // One pick that does not show its verse marks the whole file as one check must fault.
      anyFails = anyFails || reading.pick(pick).outcome != PickOutcome::kShowsVerse;
    }
    failingPicks += anyFails;
    if (anyFails) {
      EXPECT_GT(report.errors(), 0);
    }
  }
  // The files cover both sides.
  EXPECT_GT(accepted, 50);
  // These floors show that the generator made enough accepted files and enough failing ones for
  // the comparison to test both sides.
  EXPECT_GT(failingPicks, 10);
}

}  // namespace
