#include "vortally_program.h"

#include "versecore/run_error.h"
#include "versecore/text_input_file.h"
#include "versecore/text_screen.h"
#include "vortally_texts.h"

namespace vortally {
namespace {

constexpr int kVerseSlot = 1;

}  // namespace

float addVerse(float verseCount) {
  // volatile keeps the sum from being held wider than a single.
  volatile float sum = verseCount + 1.0f;
  return sum;
}

void vortallyMain(versecore::TextScreen& screen, versecore::InputFileTable& files) {
  files.open(kCountedFileName, kVerseSlot);
  versecore::TextInputFile& file = files.file(kVerseSlot);
  float verseCount = 0.0f;
  while (!file.atEnd()) {
    // Only the first byte of a line decides whether it ends a verse.
    if (file.readLineFirstByte() == versecore::kVerseTerminator[0]) verseCount = addVerse(verseCount);
  }
  screen.printText(kCountCaption);
  screen.printNumberLine(verseCount);
  versecore::endProgram();
}

}  // namespace vortally
