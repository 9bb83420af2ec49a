#include "vortally_program.h"

#include <algorithm>

#include "versecore/host/hosted_program.h"
#include "versecore/run_error.h"
#include "versecore/text_input_file.h"
#include "versecore/text_screen.h"
#include "vortally_texts.h"

namespace vortally {
namespace {

constexpr int kVerseSlot = 1;

}  // namespace

float verseCountOf(std::uint64_t terminatorLines) {
  // 2 to the power 24 + 1 lies halfway between two singles and rounds to the
  // even one, 2 to the power 24 itself.
  constexpr std::uint64_t kLastExactCount = std::uint64_t{1} << 24;
  return static_cast<float>(std::min(terminatorLines, kLastExactCount));
}

void vortallyMain(versecore::TextScreen& screen, versecore::InputFileTable& files) {
  files.open(kCountedFileName, kVerseSlot);
  // Only the first byte of a line decides whether it ends a verse.
  const std::uint64_t terminatorLines =
      files.file(kVerseSlot).countLinesBeginningWith(static_cast<unsigned char>(versecore::kVerseTerminator[0]));
  screen.printText(kCountCaption);
  screen.printNumberLine(verseCountOf(terminatorLines));
  versecore::endProgram();
}

int runVortally() {
  return versecore::runOnHost({kModuleName, false}, [](versecore::HostServices& host) {
    vortallyMain(host.screen, host.files);
  });
}

}  // namespace vortally
