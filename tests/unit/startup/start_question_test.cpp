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

// Answers of every form a terminal sends are taken, however long, and leave
// nothing for the shell: a long list of attributes (some emulators send more
// than thirty bytes), the 8-bit CSI form, and a position of row or column 0,
// which is an answer without a usable position (the bottom row is taken).
TEST(StartQuestion, AnswersOfEveryFormAreTaken) {
  VerseDirectory verses;
  struct Case {
    const char* name;
    std::string introducer;
    std::string attributeList;
    int row;
    int column;
    int rowDrawnOn;
  };
  const Case cases[] = {
      {"long attributes", "\x1b[", "?61;4;6;7;14;21;22;23;24;28;32;42", 5, 1, 5},
      {"a few hundred bytes", "\x1b[", "?6" + std::string(100, ';') + std::string(200, '1'), 5, 1, 5},
      {"8-bit answers", "\x9b", "?62;22", 5, 1, 5},
      {"row and column 0", "\x1b[", "?1;2", 0, 0, 24},
      {"row 0 in 8 bits", "\x9b", "?1;2", 0, 1, 24},
  };
  for (const Case& c : cases) {
    PtyRun run = vorlixRun(verses);
    run.answers.introducer = c.introducer;
    run.answers.attributeList = c.attributeList;
    run.answers.row = c.row;
    run.answers.column = c.column;
    const PtyResult result = testsupport::runOnPty(run);
    EXPECT_EQ(result.exitStatus, 0) << c.name;
    EXPECT_EQ(result.leftover, "") << c.name;
    EXPECT_NE(result.output.find(rowAddress(c.rowDrawnOn)), std::string::npos) << c.name;
  }
}

// Ctrl-C while the question waits: the answers still due are read first, so
// that none reaches the shell, then the run ends as Ctrl-C ends it.
TEST(StartQuestion, CtrlCDuringTheWaitLeavesNoAnswerForTheShell) {
  VerseDirectory verses;
  PtyRun run = vorlixRun(verses);
  // Well inside the 250 ms bound, so that a loaded machine still answers in time.
  run.answers.delay = 100ms;
  run.answers.typedLater = "\x03";
  run.answers.typedLaterDelay = 20ms;
  const PtyResult result = testsupport::runOnPty(run);
  EXPECT_EQ(result.exitStatus, 255);
  EXPECT_NE(result.output.find("R6014"), std::string::npos) << result.output;
  EXPECT_EQ(result.leftover, "");
}

// vt100's own attributes question is ESC Z, which tmux does not answer: the
// ANSI one follows the ANSI position question on every terminal.
TEST(StartQuestion, TheAnsiAttributesQuestionFollowsTheAnsiPositionQuestion) {
  VerseDirectory verses;
  PtyRun run = vorlixRun(verses);
  run.term = "vt100";
  run.answers.escZ = false;
  const PtyResult result = testsupport::runOnPty(run);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_NE(result.output.find("\x1b[6n\x1b[c"), std::string::npos) << testing::PrintToString(result.output);
  EXPECT_EQ(result.output.find("\x1bZ"), std::string::npos);
  EXPECT_EQ(result.leftover, "");
}

// Keys typed during the wait are given back at the end with the terminal in
// line mode again, so that it edits and echoes them as typed: the next
// reader gets the edited line and the user sees the keys after the output.
TEST(StartQuestion, KeysTypedDuringTheQuestionAreEditedAndEchoedAtTheEnd) {
  VerseDirectory verses;
  struct Case {
    std::string typed;
    std::string leftover;
    std::string echo;
  };
  const Case cases[] = {
      {"ab\x7f" "c", "ac", "ab\b \bc"},  // Backspace
      {"a\x15" "c", "c", "c"},            // Ctrl-U
      // Ctrl-D hands "q" to the reader; the harness reads with line mode off,
      // where the kernel shows that end of input as a NUL byte.
      {"q\x04r", std::string("q\0r", 3), "qr"},
  };
  for (const Case& c : cases) {
    PtyRun run = vorlixRun(verses);
    run.answers.typedFirst = c.typed;
    const PtyResult result = testsupport::runOnPty(run);
    if (!result.putBackWorks) GTEST_SKIP() << "the kernel refuses TIOCSTI: nothing is asked, nothing typed";
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.leftover, c.leftover) << testing::PrintToString(c.typed);
    const std::size_t verse = result.output.find("The verse");
    ASSERT_NE(verse, std::string::npos);
    EXPECT_NE(result.output.find(c.echo, verse), std::string::npos)
        << testing::PrintToString(c.typed) << " " << testing::PrintToString(result.output.substr(verse));
  }
}

// Where the kernel refuses TIOCSTI (dev.tty.legacy_tiocsti=0), keys typed
// during the wait could not go back: nothing is asked, the bottom row is
// taken. The refusal is played by a preloaded library.
TEST(StartQuestion, NothingIsAskedWhereTypedKeysCannotGoBack) {
  VerseDirectory verses;
  PtyRun run = vorlixRun(verses);
  // The sanitizers' run-time would otherwise insist on coming first.
  run.environment = {std::string("LD_PRELOAD=") + REFUSE_TIOCSTI_SHIM, "ASAN_OPTIONS=verify_asan_link_order=0"};
  const PtyResult result = testsupport::runOnPty(run);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.positionQuestions, 0);
  EXPECT_NE(result.output.find(rowAddress(24)), std::string::npos) << result.output;
  EXPECT_EQ(result.leftover, "");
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
  // Not in the foreground, the cursor is never hidden: were the run stopped
  // (SIGTTOU), the user would type blind.
  EXPECT_EQ(behind.output.find("\x1b[?25l"), std::string::npos) << testing::PrintToString(behind.output);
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

namespace {

// VORTALLY with no verse file: a report, then the key prompt.
PtyRun keyPromptRun(const testsupport::TempDir& empty) {
  PtyRun run;
  run.program = VORTALLY_BINARY;
  run.workingDirectory = empty.path().string();
  run.keyAfter = "Hit any key to return to system";
  return run;
}

// The key prompt takes one key press and not a byte more: keys typed after
// it, a paste's rest, are the shell's.
TEST(KeyPrompt, KeysAfterThePressedKeyStayForTheShell) {
  testsupport::TempDir empty;
  struct Case {
    const char* name;
    std::string key;
    std::string then;
    std::chrono::milliseconds after;
    std::string leftover;
  };
  const Case cases[] = {
      {"a letter, then more", "x", "abc", 50ms, "abc"},
      {"Enter, then a command", "\r", "ls", 30ms, "ls"},
      {"a paste", "xabc", "", 0ms, "abc"},
      {"a UTF-8 character", "\xc3\xa9", "z", 30ms, "z"},
      {"an arrow key", "\x1b[A", "ls", 30ms, "ls"},
      {"a function key", "\x1bOP", "q", 30ms, "q"},
  };
  for (const Case& c : cases) {
    PtyRun run = keyPromptRun(empty);
    run.key = c.key;
    run.keyThen = c.then;
    run.keyThenDelay = c.after;
    const PtyResult result = testsupport::runOnPty(run);
    EXPECT_EQ(result.exitStatus, 0) << c.name;
    EXPECT_TRUE(result.keyTyped) << c.name;
    EXPECT_EQ(result.leftover, c.leftover) << c.name;
  }
}

// An answer the terminal sends after the question's bound reaches the key
// prompt: it is no key, the prompt waits for the user's. With no answer due,
// a key that looks like one (xterm's Shift-F3) is a key.
TEST(KeyPrompt, ALateAnswerIsNoKey) {
  testsupport::TempDir empty;
  PtyRun late = keyPromptRun(empty);
  late.answers.delay = 450ms;
  late.keyDelay = 200ms;
  late.key = "q";
  const PtyResult waited = testsupport::runOnPty(late);
  EXPECT_EQ(waited.exitStatus, 0);
  EXPECT_TRUE(waited.keyTyped) << "the late answer ended the key prompt";
  EXPECT_EQ(waited.leftover, "");

  PtyRun shiftF3 = keyPromptRun(empty);
  shiftF3.key = "\x1b[1;2R";
  const PtyResult pressed = testsupport::runOnPty(shiftF3);
  EXPECT_EQ(pressed.exitStatus, 0);
  EXPECT_TRUE(pressed.keyTyped);
  EXPECT_EQ(pressed.leftover, "");
}

// A standard input that another program left non-blocking: the prompt still
// waits for the key.
TEST(KeyPrompt, ANonBlockingTerminalStillWaitsForTheKey) {
  testsupport::TempDir empty;
  PtyRun run = keyPromptRun(empty);
  run.stdinNonBlocking = true;
  run.keyDelay = 150ms;
  run.key = "q";
  const PtyResult result = testsupport::runOnPty(run);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_TRUE(result.keyTyped) << "the prompt did not wait";
  EXPECT_EQ(result.leftover, "");
}

}  // namespace
