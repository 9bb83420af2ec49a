#include "vorlix_program.h"

#include <span>

#include "versecore/host/hosted_program.h"
#include "versecore/random_source.h"
#include "versecore/run_error.h"
#include "versecore/text_input_file.h"
#include "versecore/text_screen.h"
#include "vorlix_texts.h"

namespace vorlix {
namespace {

// The library's names this file uses, one by one.
using versecore::ErrorCode;
using versecore::InputFileTable;
using versecore::TextScreen;
using versecore::atLine;
using versecore::currentErrorCode;
using versecore::endProgram;
using versecore::floorOf;
using versecore::installErrorTrap;
using versecore::kSignatureLine;
using versecore::kVerseFileName;
using versecore::kVerseTerminator;
using versecore::raiseError;
using versecore::secondsSinceMidnight;
using versecore::toInt16;
using versecore::toReal;
namespace errors = versecore::errors;

constexpr int kVerseSlot = 1;
constexpr std::int16_t kBannerColor = 15;
constexpr std::int16_t kLowestColor = 0;
constexpr std::int16_t kHighestColor = 31;
constexpr std::int16_t kLowestCount = 1;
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

template <std::size_t N>
[[noreturn]] void printMessageAndEnd(TextScreen& screen, const std::array<std::string_view, N>& message) {
  for (std::string_view line : message) screen.printLine(line);
  endProgram();
}

bool isTerminatorLine(std::string_view line) { return !line.empty() && line.front() == kVerseTerminator[0]; }

}  // namespace

std::string takeCommandTail(std::string_view commandTail) {
  const std::size_t end = commandTail.find_first_of(std::string_view("\r\0", 2));
  std::string_view tail = commandTail.substr(0, end);
  const std::size_t start = tail.find_first_not_of(' ');
  tail = start == std::string_view::npos ? std::string_view() : tail.substr(start);
  std::string taken(tail);
  for (char& c : taken) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return taken;
}

std::string composeVersePath(std::string_view pathPrefix) {
  if (pathPrefix.empty()) return std::string(kVerseFileName);
  std::string path(pathPrefix);
  if (path.back() != '\\') path += '\\';
  path += kVerseFileName;
  return path;
}

std::int16_t pickVerse(std::int16_t declaredCount, float drawn) {
  const double product = toReal(declaredCount) * static_cast<double>(drawn);
  return toInt16(floorOf(product + static_cast<double>(kPickAddend)));
}

void vorlixMain(std::string_view commandTail, VorlixServices& services) {
  TextScreen& screen = services.screen;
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
  if (lineText != kSignatureLine) printMessageAndEnd(screen, kBadSignatureMessage);

  atLine(lines::kScreenOption);
  lineText = files.file(kVerseSlot).readLine();
  if (std::string_view(lineText).substr(0, kClearScreenWord.size()) == kClearScreenWord) screen.clear();

  atLine(lines::kColor);
  const std::int16_t verseColor = files.file(kVerseSlot).readInteger();
  if (verseColor < kLowestColor || verseColor > kHighestColor) printMessageAndEnd(screen, kBadColorMessage);

  atLine(lines::kSeed);
  services.random.seed(static_cast<double>(secondsSinceMidnight(services.clock)));

  atLine(lines::kCount);
  const std::int16_t declaredCount = files.file(kVerseSlot).readInteger();
  if (declaredCount < kLowestCount) printMessageAndEnd(screen, kBadCountMessage);

  atLine(lines::kPick);
  const std::int16_t chosenVerse = pickVerse(declaredCount, services.random.next());

  atLine(lines::kSkip);
  const std::int16_t skipLimit = static_cast<std::int16_t>(chosenVerse - 1);
  for (std::int16_t skipIndex = 1; skipIndex <= skipLimit; ++skipIndex) {
    do {
      if (files.file(kVerseSlot).atEnd()) printMessageAndEnd(screen, kEndWhileSkippingMessage);
      lineText = files.file(kVerseSlot).readLine();
    } while (!isTerminatorLine(lineText));
  }

  atLine(lines::kBanner);
  screen.setColor(kBannerColor);
  std::string bannerLine(kBannerTitle);
  bannerLine += kBannerNotice[0];
  screen.printLine(bannerLine);
  screen.printLine(kBannerNotice[1]);
  screen.setColor(verseColor);
  screen.printLine("");
  screen.printLine("");

  atLine(lines::kShow);
  for (;;) {
    if (files.file(kVerseSlot).atEnd()) printMessageAndEnd(screen, kEndWhileShowingMessage);
    lineText = files.file(kVerseSlot).readLine();
    if (isTerminatorLine(lineText)) endProgram();
    screen.printLine(lineText);
  }
}

void handleRunError() {
  TextScreen& screen = *handlerScreen;
  atLine(lines::kHandlerFirst);
  screen.printLine("");
  atLine(lines::kHandlerRest);
  const ErrorCode errorNumber = currentErrorCode();
  switch (errorNumber) {
    case errors::kInputPastEndOfFile: printMessageAndEnd(screen, kInputPastEndMessage);
    case errors::kBadFileName: printMessageAndEnd(screen, kBadFileNameMessage);
    case errors::kPathNotFound: printMessageAndEnd(screen, kPathNotFoundMessage);
    case errors::kFileNotFound: printMessageAndEnd(screen, kFileNotFoundMessage);
    case errors::kOverflow: printMessageAndEnd(screen, kOverflowMessage);
    default: raiseError(static_cast<std::int16_t>(currentErrorCode()));
  }
}

int runVorlix(int argc, const char* const* argv) {
  versecore::RandomSource random;
  // The routine keeps one reference: no memory is taken for it before the run.
  return versecore::runOnHost({kModuleName, true}, argc, argv, [&random](versecore::HostServices& host) {
    VorlixServices services{host.screen, host.files, random, host.clock};
    vorlixMain(host.commandTail, services);
  });
}

}  // namespace vorlix
