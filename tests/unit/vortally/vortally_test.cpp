// VORTALLY: the count of terminator lines up to the end of the data, its
// number format, and the report when there is no verse file, as the exact
// bytes of a redirected output.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <vector>

#include "capture_stream.h"
#include "run_binary.h"
#include "temp_dir.h"
#include "test_run.h"
#include "test_text.h"
#include "versecore/text_input_file.h"
#include "versecore/text_screen.h"
#include "vortally_program.h"
#include "vortally_texts.h"

namespace {

using testsupport::TempDir;
using testsupport::repeated;

// VORTALLY run inside the test process on `dir` as host root and current
// directory.
std::string countIn(const TempDir& dir) {
  // The screen writes into a captured stream, so the test compares the exact bytes VORTALLY
  // prints, CR LF line ends included.
  testsupport::CaptureStream stream;
  versecore::TextScreen screen(stream);
  // The run gets the module name and the temporary directory as host root and current directory,
  // so VORQUOTE.VQT is looked for in that directory.
  testsupport::TestRun run({vortally::kModuleName, false}, screen, dir.path());
  // The captured bytes are read only after execute has returned.
  run.execute([&] { vortally::vortallyMain(screen, run.files()); });
  return stream.bytes();
}

// Builds the whole expected output for one count: the caption, the number as formatted (a leading
// blank, as in " 365"), a trailing blank and CR LF. For example, total(" 2") is the caption
// followed by " 2 \r\n".
std::string total(const std::string& number) {
  return std::string(vortally::kCountCaption) + number + " \r\n";
}

TEST(Vortally, CountsLinesThatBeginWithTheTerminator) {
  struct Case {
    const char* name;
    std::string file;
    std::string expected;
  };
  // None of the four header lines begins with "@", so in the cases that use this header only the
  // terminator lines are counted.
  const std::string header = "Signature\r\nNOCLS\r\n14\r\n2\r\n";
  // Traces: in "blank or letter before the terminator" only "@@@" and "@ remark" begin with "@",
  // which gives 2. In "LF alone makes one line" LF does not end a line, so the whole file is one
  // line beginning with "@", which gives 1. In "header lines beginning with @", "@sig", "@CLS" and
  // the terminator give 3. In "byte 26 inside a line" the count stops at the byte 26 after "B", so
  // only the first terminator counts.
  const std::vector<Case> cases = {
      {"empty file", "", total(" 0")},
      {"365 verses", header + repeated("Text\r\n@\r\n", 365), total(" 365")},
      {"last terminator without a line end", header + "Text\r\n@\r\nText\r\n@", total(" 2")},
      {"byte 26 ends the data", header + "A\r\n@\r\n\x1a" "B\r\n@\r\n", total(" 1")},
      {"byte 26 inside a line", header + "A\r\n@\r\nB\x1a@\r\n@\r\n", total(" 1")},
      {"blank or letter before the terminator", header + " @\r\nx@\r\n@@@\r\n@ remark\r\n", total(" 2")},
      {"empty lines", "\r\n\r\n@\r\n\r\n", total(" 1")},
      {"header lines beginning with @", "@sig\r\n@CLS\r\n14\r\n1\r\nA\r\n@\r\n", total(" 3")},
      {"CR alone ends lines", "A\r@\r@\rB\r", total(" 2")},
      {"LF alone makes one line", "@A\n@\n@\n", total(" 1")},
      {"LF alone, first byte not @", "A\n@\n@\n", total(" 0")},
      {"byte 0 before the @ is dropped", std::string("\0@\r\n", 4), total(" 1")},
  };
  // Each case gets a fresh directory, so no case sees another case's file.
  for (const Case& c : cases) {
    TempDir dir;
    dir.writeFile("VORQUOTE.VQT", c.file);
    EXPECT_EQ(countIn(dir), c.expected) << c.name;
  }
}

// The three spellings differ only in letter case, and each one must be found and counted.
TEST(Vortally, LowerCaseNameFindsTheFileInAnyCase) {
  for (const char* name : {"VORQUOTE.VQT", "vorquote.vqt", "VorQuote.Vqt"}) {
    TempDir dir;
    dir.writeFile(name, "@\r\n");
    EXPECT_EQ(countIn(dir), total(" 1")) << name;
  }
}

TEST(Vortally, CountIsTheSingleSumOfOnePerTerminatorLine) {
  // The count as one single-precision addition of 1 per terminator line
  // would leave it, each sum rounded when stored.
  const std::vector<std::uint64_t> lineCounts = {0, 1, 365, 10'000'000, 16'777'215, 16'777'216, 16'777'217,
                                                 16'777'221};
  // volatile makes each sum a stored float, rounded at every step. At 16'777'216 (2^24), adding
  // 1.0f rounds back down, so the expected value stays 16777216 for 16'777'217 and 16'777'221.
  volatile float sum = 0.0f;
  std::uint64_t added = 0;
  for (const std::uint64_t lines : lineCounts) {
    // added is carried across the list, so the sum grows step by step instead of restarting for
    // each count.
    for (; added < lines; ++added) sum = sum + 1.0f;
    EXPECT_EQ(vortally::verseCountOf(lines), sum) << lines;
  }
  // 2^40 lines give the same 16777216 at which the step-by-step sum stops, without looping 2^40
  // times.
  EXPECT_EQ(vortally::verseCountOf(std::uint64_t{1} << 40), 16777216.0f);
  // 10'000'000 prints in exponent form, and 16777216 is rounded to seven significant digits as
  // 1.677722E+07.
  EXPECT_EQ(versecore::formatNumber(vortally::verseCountOf(10'000'000)), " 1E+07");
  EXPECT_EQ(versecore::formatNumber(vortally::verseCountOf(16'777'217)), " 1.677722E+07");
}

TEST(VortallyProcess, NoFileGivesTheReportAloneAndArgumentsAreIgnored) {
  TempDir dir;
  const auto none = testsupport::runBinary(VORTALLY_BINARY, {}, dir.path().string());
  EXPECT_EQ(none.exitStatus, 0);
  // A regex is used because the address is four hex digits, a colon and four more, and its value
  // is not known to the test.
  EXPECT_TRUE(std::regex_match(none.output, std::regex("\r\nFile not found in module VORTALLY at address "
                                                       "[0-9A-F]{4}:[0-9A-F]{4}\r\n")))
      << none.output;
  // The address is the same on every run of the same binary.
  EXPECT_EQ(testsupport::runBinary(VORTALLY_BINARY, {}, dir.path().string()).output, none.output);

  // The root holds two verses and "other" holds one, so a total of 2 shows that the arguments
  // "other" and "x y" did not change which file was read.
  dir.writeFile("VORQUOTE.VQT", "A\r\n@\r\nB\r\n@\r\n");
  dir.writeFile("other/VORQUOTE.VQT", "@\r\n");
  const auto counted = testsupport::runBinary(VORTALLY_BINARY, {"other", "x y"}, dir.path().string());
  EXPECT_EQ(counted.exitStatus, 0);
  EXPECT_EQ(counted.output, total(" 2"));
}

TEST(VortallyProcess, CountsTheShippedVerseFileAsItsLineFourSays) {
  // The shipped data directory is used as the current directory; its file is expected to count to
  // 365.
  const auto counted = testsupport::runBinary(VORTALLY_BINARY, {}, std::string(VORLIX_SOURCE_DIR) + "/data");
  EXPECT_EQ(counted.output, total(" 365"));
}

}  // namespace
