// Both programs on a pseudo-terminal of their own, with a harness playing the
// terminal: the cursor question at start takes no key the user typed, leaves
// no answer for the shell, is asked only of the controlling terminal when it
// is standard output and the program is in its foreground, and the key
// prompt does not echo the key.
#include <gtest/gtest.h>

#include <string>

#include "pty_harness.h"
#include "temp_dir.h"

namespace {

using namespace std::chrono_literals;
using testsupport::PtyResult;
using testsupport::PtyRun;

const std::string kSignature = "VORQUOTE.VQT - verse file of VORLIX, the Bible verse of the day program 1.0";

// A directory with a verse file that keeps the screen, so that the first row
// drawn on shows where the start cursor was taken from.
struct VerseDirectory {
  testsupport::TempDir dir;
  VerseDirectory() {
    dir.writeFile("VORQUOTE.VQT", kSignature + "\r\nNOCLS\r\n14\r\n1\r\nThe verse\r\n@\r\n");
  }
  std::string path() const { return dir.path().string(); }
};

// The escape code that puts the cursor on `row`, column 1 (xterm).
std::string rowAddress(int row) { return "\x1b[" + std::to_string(row) + ";1H"; }

// VORLIX in the verse file's directory, which it reads when given none (the
// temporary directory's own name is not unique in its 8.3 form).
PtyRun vorlixRun(const VerseDirectory& verses) {
  PtyRun run;
  run.program = VORLIX_BINARY;
  run.workingDirectory = verses.path();
  return run;
}

TEST(StartQuestion, AnsweredAtOnceThePositionIsUsedAndNothingIsLeft) {
  VerseDirectory verses;
  const PtyResult result = testsupport::runOnPty(vorlixRun(verses));
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.positionQuestions, 1);
  EXPECT_NE(result.output.find(rowAddress(5)), std::string::npos) << result.output;
  EXPECT_EQ(result.leftover, "");
}

// Keys typed before the program starts (as at shell start-up) stay for the
// shell: the question is not asked while input waits. VORTALLY asks with
// standard input anywhere, so it must hold back too.
TEST(StartQuestion, KeysTypedAheadStayForTheShell) {
  VerseDirectory verses;
  struct Case {
    const char* name;
    PtyRun run;
  };
  PtyRun vorlix = vorlixRun(verses);
  PtyRun vortally;
  vortally.program = VORTALLY_BINARY;
  vortally.workingDirectory = verses.path();
  vortally.stdinFromNull = true;
  for (PtyRun* run : {&vorlix, &vortally}) run->typeAhead = "abc";
  PtyRun wholeLine = vorlixRun(verses);
  wholeLine.typeAhead = "echo hi\r";
  for (const auto& c : {Case{"vorlix", vorlix}, Case{"vortally", vortally}, Case{"a whole line", wholeLine}}) {
    const PtyResult result = testsupport::runOnPty(c.run);
    EXPECT_EQ(result.exitStatus, 0) << c.name;
    EXPECT_EQ(result.positionQuestions, 0) << c.name;
    // The terminal turns the typed CR into LF in line mode.
    std::string expected = c.run.typeAhead;
    if (expected.back() == '\r') expected.back() = '\n';
    EXPECT_EQ(result.leftover, expected) << c.name;
  }
}

// Answers that come late but within the bound are read, none is left for the
// shell: in a remote session the bound is long enough for a slow link.
TEST(StartQuestion, LateAnswersInARemoteSessionAreNotLeftBehind) {
  VerseDirectory verses;
  for (const char* remote : {"SSH_CONNECTION=192.0.2.1 50000 192.0.2.2 22", "SSH_TTY=/dev/pts/9"}) {
    PtyRun run = vorlixRun(verses);
    run.environment = {remote};
    run.answers.delay = 600ms;
    const PtyResult result = testsupport::runOnPty(run);
    EXPECT_EQ(result.exitStatus, 0) << remote;
    EXPECT_EQ(result.leftover, "") << remote;
    EXPECT_NE(result.output.find(rowAddress(5)), std::string::npos) << remote << testing::PrintToString(result.output);
  }
}

// A terminal that answers only some questions, or none: the bottom row is
// taken (the first line end scrolls, and drawing starts on the row above it)
// and nothing is left behind.
TEST(StartQuestion, WithoutAPositionTheBottomRowIsTakenAndNothingIsLeft) {
  VerseDirectory verses;
  struct Case {
    const char* name;
    bool position;
    bool attributes;
  };
  for (const Case& c : {Case{"attributes only", false, true}, Case{"nothing", false, false}}) {
    PtyRun run = vorlixRun(verses);
    run.answers.position = c.position;
    run.answers.attributes = c.attributes;
    const PtyResult result = testsupport::runOnPty(run);
    EXPECT_EQ(result.exitStatus, 0) << c.name;
    EXPECT_EQ(result.positionQuestions, 1) << c.name;
    EXPECT_NE(result.output.find(rowAddress(24)), std::string::npos) << c.name << ": " << result.output;
    EXPECT_EQ(result.leftover, "") << c.name;
  }
}

// Keys typed while the question waits go back into the terminal's input, in
// order, an arrow key's sequence included.
TEST(StartQuestion, KeysTypedDuringTheQuestionGoBack) {
  VerseDirectory verses;
  for (const std::string typed : {"k", "ls\x1b[A"}) {
    PtyRun run = vorlixRun(verses);
    run.answers.typedFirst = typed;
    const PtyResult result = testsupport::runOnPty(run);
    if (!result.putBackWorks)
      GTEST_SKIP() << "the kernel refuses TIOCSTI (dev.tty.legacy_tiocsti=0): keys typed during the question are lost";
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.leftover, typed);
    EXPECT_NE(result.output.find(rowAddress(5)), std::string::npos);
  }
}

// Only the controlling terminal, as standard output, in the foreground, is
// asked: with standard output on another terminal or in the background the
// question would go where the program does not draw, or stop the program.
TEST(StartQuestion, OnlyTheForegroundControllingTerminalOnStdoutIsAsked) {
  VerseDirectory verses;
  PtyRun elsewhere = vorlixRun(verses);
  elsewhere.stdoutElsewhere = true;
  const PtyResult other = testsupport::runOnPty(elsewhere);
  EXPECT_EQ(other.exitStatus, 0);
  EXPECT_EQ(other.positionQuestions, 0);
  EXPECT_EQ(other.leftover, "");
  EXPECT_NE(other.elsewhereOutput.find(rowAddress(24)), std::string::npos) << other.elsewhereOutput;
  EXPECT_EQ(other.elsewhereOutput.find(rowAddress(5)), std::string::npos) << other.elsewhereOutput;

  PtyRun background = vorlixRun(verses);
  background.background = true;
  const PtyResult behind = testsupport::runOnPty(background);
  EXPECT_EQ(behind.exitStatus, 0);
  EXPECT_EQ(behind.positionQuestions, 0);
  EXPECT_NE(behind.output.find("The verse"), std::string::npos);
}

// The key that answers the key prompt is not shown.
TEST(KeyPrompt, ThePressedKeyIsNotEchoed) {
  testsupport::TempDir empty;
  PtyRun run;
  run.program = VORTALLY_BINARY;
  run.workingDirectory = empty.path().string();
  run.keyAfter = "Hit any key to return to system";
  run.key = "q";
  const PtyResult result = testsupport::runOnPty(run);
  EXPECT_EQ(result.exitStatus, 0);
  const std::size_t prompt = result.output.find(run.keyAfter);
  ASSERT_NE(prompt, std::string::npos) << result.output;
  EXPECT_EQ(result.output.find('q', prompt), std::string::npos) << result.output.substr(prompt);
  EXPECT_EQ(result.leftover, "");
}

}  // namespace
