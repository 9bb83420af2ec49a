// The program run: the error road (trap, handler once, report), the report's
// exact bytes, the key prompt and the order of the program end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture_stream.h"
#include "test_run.h"
#include "test_text.h"
#include "versecore/run_error.h"
#include "versecore/text_screen.h"

namespace {

using namespace versecore;
using testsupport::CaptureStream;
using testsupport::TestRun;
using testsupport::maskAddress;

// One program run on the output-stream target, with a fake console and no
// files.
struct RunFixture {
  // Members are built in declaration order: the capture stream, the screen writing into it, then
  // the run using the screen. events binds to the run's event log, so it has to come after run.
  explicit RunFixture(ProgramIdentity identity, bool consoleIn = false, bool consoleOut = false)
      : screen(stream), run(identity, screen, {}, consoleIn, consoleOut), events(run.events()) {}

  // Collects every byte the run writes, including the report and the key prompt.
  CaptureStream stream;
  TextScreen screen;
  TestRun run;
  const std::vector<std::string>& events;
};

constexpr ProgramIdentity kTally{"VORTALLY", false};
constexpr ProgramIdentity kLix{"VORLIX", true};

// A report is CR LF, the message, " in line N of" only when the line is non-zero, "module" with
// the name padded to eight characters, the masked address, then CR LF. For 0x9400, whose text
// already ends in " in ", no second " in " is added. Codes 0x9802 and 0x9805 give only the
// message. The run's status is 0 even after an error.
TEST(ProgramRun, ReportLayoutsAreExact) {
  struct Case {
    ProgramIdentity identity;
    std::uint16_t line;
    ErrorCode code;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {kTally, 0, 53, "\r\nFile not found in module VORTALLY at address SSSS:OOOO\r\n"},
      {kLix, 1000, 70, "\r\nPermission denied in line 1000 of module VORLIX   at address SSSS:OOOO\r\n"},
      {kLix, 119, 7, "\r\nOut of memory in line 119 of module VORLIX   at address SSSS:OOOO\r\n"},
      {kTally, 0, 77, "\r\nUnprintable error in module VORTALLY at address SSSS:OOOO\r\n"},
      {kTally, 0, 0x9000, "\r\nString space corrupt in module VORTALLY at address SSSS:OOOO\r\n"},
      {kLix, 250, 0x9007, "\r\nOut of stack space in line 250 of module VORLIX   at address SSSS:OOOO\r\n"},
      {kTally, 0, 0x9400, "\r\nNo line number in module VORTALLY at address SSSS:OOOO\r\n"},
      {kLix, 300, 0x9802, "\r\nOut of memory\r\n"},
      {kTally, 0, 0x9805, "\r\nUnprintable error\r\n"},
  };
  for (const Case& c : cases) {
    RunFixture f(c.identity);
    const int status = f.run.execute([&] {
      atLine(c.line);
      raiseRunError(c.code);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(maskAddress(f.stream.bytes()), c.expected) << "code " << c.code;
  }
}

// Numbers from 1 to 255 are raised as they are. Every other number, including 0 and -32768,
// becomes 5, Illegal function call.
TEST(ProgramRun, RaiseErrorOutsideOneTo255RaisesIllegalFunctionCall) {
  struct Case {
    std::int16_t number;
    ErrorCode raised;
  };
  for (const Case c : {Case{0, 5}, Case{256, 5}, Case{-1, 5}, Case{-32768, 5}, Case{1, 1}, Case{255, 255},
                       Case{62, 62}}) {
    try {
      raiseError(c.number);
      FAIL() << "raiseError returned";
    } catch (const RunError& error) {
      EXPECT_EQ(error.code, c.raised) << c.number;
    }
  }
}

TEST(ProgramRun, HandlerSeesTheNumberEvenWhenItHasNoText) {
  // The trap lambdas capture nothing, so results go through function-level statics, which are
  // reset for each run.
  static ErrorCode seen;
  for (std::int16_t number : {1, 8, 77, 254}) {
    RunFixture f(kTally);
    seen = 0;
    f.run.execute([&] {
      installErrorTrap([] {
        seen = currentErrorCode();
        // Ending the program inside the handler means no report is written, so the stream stays
        // empty.
        endProgram();
      });
      raiseError(number);
    });
    EXPECT_EQ(seen, number);
    EXPECT_EQ(f.stream.bytes(), "");
  }
}

// The error raised again from inside the handler does not enter the handler a second time. It is
// reported with the line the handler set, 1000, not the line of the first raise, 140.
TEST(ProgramRun, HandlerIsEnteredOnceAndAReRaiseIsReported) {
  static int entries;
  entries = 0;
  RunFixture f(kLix);
  f.run.execute([] {
    installErrorTrap([] {
      ++entries;
      atLine(1000);
      raiseError(static_cast<std::int16_t>(currentErrorCode()));
    });
    atLine(140);
    raiseError(70);
  });
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(maskAddress(f.stream.bytes()),
            "\r\nPermission denied in line 1000 of module VORLIX   at address SSSS:OOOO\r\n");
}

TEST(ProgramRun, HandlerThatReturnsRaisesNoResume) {
  RunFixture f(kLix);
  f.run.execute([] {
    installErrorTrap([] { atLine(1000); });
    raiseError(62);
  });
  EXPECT_EQ(maskAddress(f.stream.bytes()), "\r\nNo RESUME in line 1000 of module VORLIX   at address SSSS:OOOO\r\n");
}

// Errors raised with raiseRunError go straight to the report and never enter the installed trap.
TEST(ProgramRun, FailuresOfTheRunNeverReachTheHandler) {
  static int entries;
  entries = 0;
  RunFixture f(kTally);
  f.run.execute([] {
    installErrorTrap([] { ++entries; });
    raiseRunError(errors::kStringSpaceCorrupt);
  });
  EXPECT_EQ(entries, 0);
  EXPECT_EQ(maskAddress(f.stream.bytes()), "\r\nString space corrupt in module VORTALLY at address SSSS:OOOO\r\n");
}

// Once the handler runs, control never comes back to the statement after raiseError.
TEST(ProgramRun, AbandonsTheWorkInProgressWhenTheHandlerStarts) {
  static bool resumed;
  resumed = false;
  RunFixture f(kTally);
  f.run.execute([] {
    installErrorTrap([] { endProgram(); });
    raiseError(53);
    resumed = true;
  });
  EXPECT_FALSE(resumed);
}

// One call site of raiseError, kept out of line so the test calls the same one twice.
[[gnu::noinline]] CodeAddress addressOfOneRaise() {
  // The raise comes out as a RunError that carries the address of its call site.
  try {
    raiseError(53);
  } catch (const RunError& error) {
    return error.codeAddress;
  }
  return CodeAddress{};
}

// Two calls through one out-of-line site must give equal segment and offset, and together they
// must not be zero.
TEST(ProgramRun, TheSameCallSiteGivesTheSameAddress) {
  const CodeAddress first = addressOfOneRaise();
  const CodeAddress second = addressOfOneRaise();
  EXPECT_EQ(first.segment, second.segment);
  EXPECT_EQ(first.offset, second.offset);
  EXPECT_NE(first.segment * 65536 + first.offset, 0);
}

// "close files" always comes first. The key buffer is discarded and the program waits for a key
// only when both console flags are set and an error was reported.
TEST(ProgramRun, EndOrderAndKeyPromptFollowTheConsoleFlags) {
  struct Case {
    bool consoleIn;
    bool consoleOut;
    bool raises;
    std::vector<std::string> events;
    std::string tail;  // the bytes after the report (or everything, without one)
  };
  const std::string prompt = "\r\nHit any key to return to system\r\n";
  const std::vector<Case> cases = {
      {true, true, true, {"close files", "discard keys", "wait for key"}, prompt},
      {false, true, true, {"close files"}, ""},
      {true, false, true, {"close files"}, ""},
      {true, true, false, {"close files"}, ""},
  };
  for (const Case& c : cases) {
    RunFixture f(kTally, c.consoleIn, c.consoleOut);
    EXPECT_EQ(f.run.execute([&] {
      if (c.raises) raiseError(53);
      endProgram();
    }),
              0);
    EXPECT_EQ(f.events, c.events);
    const std::string& bytes = f.stream.bytes();
    // The report starts with CR LF, so searching from offset 2 finds its closing CR LF, and the
    // tail is everything after it.
    const std::size_t reportEnd = c.raises ? bytes.find("\r\n", 2) + 2 : 0;
    EXPECT_EQ(bytes.substr(reportEnd), c.tail);
    // After the run, currentErrorCode still holds the last error raised, or 0 when there was none.
    EXPECT_EQ(currentErrorCode(), c.raises ? 53 : 0);
  }
}

// A startup failure prints only its message, with no prompt even though both console flags are
// set.
TEST(ProgramRun, StartupFailureHasNoPromptAndNoLocation) {
  RunFixture f(kTally, true, true);
  EXPECT_EQ(f.run.execute([] { raiseRunError(errors::kStartupOutOfMemory); }), 0);
  EXPECT_EQ(f.stream.bytes(), "\r\nOut of memory\r\n");
  EXPECT_EQ(f.events, std::vector<std::string>{"close files"});
}

// A routine that simply returns ends the same way as endProgram: files are closed and nothing is
// printed.
TEST(ProgramRun, RoutineThatRunsOutEndsLikeEndProgram) {
  RunFixture f(kTally, true, true);
  EXPECT_EQ(f.run.execute([] {}), 0);
  EXPECT_EQ(f.events, std::vector<std::string>{"close files"});
  EXPECT_EQ(f.stream.bytes(), "");
}

}  // namespace
