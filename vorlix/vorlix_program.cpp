/*
 * Runs VORLIX: takes the command tail and opens the verse file in one slot. It checks the
 * signature, screen option, colour and count lines in that order. It then seeds and draws a verse
 * number, skips the verses before it, and prints the banner and that verse. Each step records its
 * number with atLine first. Runs end through endProgram, either at the verse's terminator or after
 * a DefectEnd message. Errors go to handleRunError, which takes no arguments and reaches the
 * screen through handlerScreen.
 */
#include "vorlix_program.h"

#include "versecore/host/hosted_program.h"
#include "versecore/random_source.h"
#include "versecore/run_error.h"
#include "versecore/text_input_file.h"
#include "versecore/text_screen.h"
#include "vorlix_banner.h"
#include "vorlix_ends.h"
#include "vorlix_header.h"
#include "vorlix_path.h"

namespace vorlix {
namespace {

// The library's names this file uses, one by one.
using versecore::ErrorCode;
using versecore::InputFileTable;
using versecore::TextScreen;
using versecore::atLine;
using versecore::clearsScreen;
using versecore::currentErrorCode;
using versecore::endProgram;
using versecore::floorOf;
using versecore::installErrorTrap;
using versecore::isTerminatorLine;
using versecore::kSignatureLine;
using versecore::raiseError;
using versecore::secondsSinceMidnight;
using versecore::toInt16;
using versecore::toReal;

// The single input-file slot that every step opens and reads the verse file through.
constexpr int kVerseSlot = 1;
constexpr float kPickAddend = 1.0f;

// The program's numbered lines, as the error report names them. Only the
// first step and the handler's lines can appear in a report of a numbered
// error; the others rise through the main routine.
namespace lines {
constexpr std::uint16_t kTakeTail = 119;
constexpr std::uint16_t kInstallTrap = 120;
constexpr std::uint16_t kComposePath = 130;
constexpr std::uint16_t kOpen = 140;
constexpr std::uint16_t kSignature = 150;
constexpr std::uint16_t kScreenOption = 160;
constexpr std::uint16_t kColor = 170;
constexpr std::uint16_t kSeed = 180;
constexpr std::uint16_t kCount = 190;
constexpr std::uint16_t kPick = 200;
constexpr std::uint16_t kSkip = 210;
constexpr std::uint16_t kBanner = 300;
constexpr std::uint16_t kShow = 400;
constexpr std::uint16_t kHandlerFirst = 999;
constexpr std::uint16_t kHandlerRest = 1000;
}  // namespace lines

// The screen of the running VORLIX, for the error handler, which runs after
// the main routine's own frame is gone.
TextScreen* handlerScreen = nullptr;

// Prints each line of the message, then ends the run. It never returns, so the checks that call it
// need no else branch.
[[noreturn]] void printMessageAndEnd(TextScreen& screen, MessageLines message) {
  for (std::string_view line : message) screen.printLine(line);
  endProgram();
}

[[noreturn]] void printMessageAndEnd(TextScreen& screen, DefectEnd end) { printMessageAndEnd(screen, messageOf(end)); }

}  // namespace

// Scales the draw by the count, adds 1 and floors. For example, count 150 with draw 0.5 gives 75 +
// 1 = 76, and draw 0.999 gives floor(150.85) = 150.
std::int16_t pickVerse(std::int16_t declaredCount, float drawn) {
  const double product = toReal(declaredCount) * static_cast<double>(drawn);
  return toInt16(floorOf(product + static_cast<double>(kPickAddend)));
}

void vorlixMain(std::string_view commandTail, VorlixServices& services) {
  TextScreen& screen = services.screen;
  // Set before installErrorTrap below, so the pointer is in place by the time the installed
  // handler can run.
  handlerScreen = &screen;
  InputFileTable& files = services.files;

  atLine(lines::kTakeTail);
  const std::string pathPrefix = takeCommandTail(commandTail);
  atLine(lines::kInstallTrap);
  installErrorTrap(handleRunError);
  atLine(lines::kComposePath);
  const std::string path = composeVersePath(pathPrefix);
  atLine(lines::kOpen);
  files.open(path, kVerseSlot);

  atLine(lines::kSignature);
  std::string lineText = files.file(kVerseSlot).readLine();
  if (lineText != kSignatureLine) printMessageAndEnd(screen, DefectEnd::kBadSignature);

  atLine(lines::kScreenOption);
  lineText = files.file(kVerseSlot).readLine();
  if (clearsScreen(lineText)) screen.clear();

  atLine(lines::kColor);
  const std::int16_t verseColor = files.file(kVerseSlot).readInteger();
  if (!isAcceptedColor(verseColor)) printMessageAndEnd(screen, DefectEnd::kBadColor);

  atLine(lines::kSeed);
  // The clock's seconds since midnight, converted to double, seed the random source.
  services.random.seed(static_cast<double>(secondsSinceMidnight(services.clock)));

  atLine(lines::kCount);
  const std::int16_t declaredCount = files.file(kVerseSlot).readInteger();
  // A count of 0 or less ends the run before any draw is made.
  if (!isAcceptedCount(declaredCount)) printMessageAndEnd(screen, DefectEnd::kBadCount);

  atLine(lines::kPick);
  const std::int16_t chosenVerse = pickVerse(declaredCount, services.random.next());

  atLine(lines::kSkip);
  // A chosen verse of 1 gives a limit of 0, so nothing is skipped. A chosen verse of 3 reads two
  // verses through their terminator lines.
  const std::int16_t skipLimit = static_cast<std::int16_t>(chosenVerse - 1);
  for (std::int16_t skipIndex = 1; skipIndex <= skipLimit; ++skipIndex) {
    do {
      // End of file is checked before every read, so a file that runs out before the chosen verse
      // starts ends with the skipping message.
      if (files.file(kVerseSlot).atEnd()) printMessageAndEnd(screen, DefectEnd::kEndWhileSkipping);
      lineText = files.file(kVerseSlot).readLine();
    } while (!isTerminatorLine(lineText));
  }

  atLine(lines::kBanner);
  // The banner comes only after every skip has succeeded, so a failed skip shows no banner.
  printBanner(screen, verseColor);

  atLine(lines::kShow);
  for (;;) {
    // Lines print until the verse's terminator line, which is not itself printed. If the file ends
    // first, the message follows whatever lines were already shown.
    if (files.file(kVerseSlot).atEnd()) printMessageAndEnd(screen, DefectEnd::kEndWhileShowing);
    lineText = files.file(kVerseSlot).readLine();
    if (isTerminatorLine(lineText)) endProgram();
    screen.printLine(lineText);
  }
}

void handleRunError() {
  TextScreen& screen = *handlerScreen;
  atLine(lines::kHandlerFirst);
  // An empty line comes first, before either the explanation or the report.
  screen.printLine("");
  atLine(lines::kHandlerRest);
  const ErrorCode errorNumber = currentErrorCode();
  if (const std::optional<MessageLines> explanation = explanationOf(errorNumber)) printMessageAndEnd(screen, *explanation);
  // Any code without an explanation is raised again with the same number, so it goes on to the
  // unhandled-error report.
  raiseError(static_cast<std::int16_t>(currentErrorCode()));
}

int runVorlix(int argc, const char* const* argv) {
  // Lives on this frame for the whole host run, and the routine captures it by reference.
  versecore::RandomSource random;
  // The routine keeps one reference: no memory is taken for it before the run.
  return versecore::runOnHost({kModuleName, true}, argc, argv, [&random](versecore::HostServices& host) {
    // Bundles the host's screen, files and clock with the local random source.
    VorlixServices services{host.screen, host.files, random, host.clock};
    vorlixMain(host.commandTail, services);
  });
}

}  // namespace vorlix
