// Runs of plain text are found a word at a time: the first byte that is not
// printable ASCII is found exactly, at every place in and around a word and
// whatever byte stands after it (a borrow from one byte never hides or
// invents another).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text_runs.h"

namespace {

TEST(VqtTextRuns, FindsTheFirstByteThatIsNotPlainText) {
  const unsigned char stoppers[] = {0x00, 0x09, 0x0D, 0x1A, 0x1F, 0x80, 0xC3, 0xFF};
  const unsigned char plains[] = {0x20, 0x21, 0x7E, 0x7F};
  for (const std::size_t size : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 40u}) {
    for (const unsigned char plain : plains) {
      const std::vector<unsigned char> all(size, plain);
      EXPECT_EQ(vqt::plainTextRun(all.data(), all.size()), size) << size << " bytes of " << int(plain);
      for (const unsigned char stopper : stoppers) {
        for (std::size_t at = 0; at < size; ++at) {
          std::vector<unsigned char> bytes = all;
          bytes[at] = stopper;
          // A second stopper after the first must not move the answer.
          if (at + 1 < size) bytes[at + 1] = 0x00;
          EXPECT_EQ(vqt::plainTextRun(bytes.data(), bytes.size()), at)
              << "byte " << int(stopper) << " at " << at << " of " << size << " among " << int(plain);
        }
      }
    }
  }
}

}  // namespace
