// The VORTALLY program: counts the terminator lines of the verse file in the
// current directory and prints the total. It installs no error handler, so
// every failure goes to the unhandled-error report.
#pragma once

#include <cstdint>

namespace versecore {
class InputFileTable;
class TextScreen;
}  // namespace versecore

namespace vortally {

// The single-precision verse count after one addition of 1 from 0 per
// terminator line, each sum rounded when stored: exact up to 2 to the power
// 24, where adding 1 leaves it unchanged.
float verseCountOf(std::uint64_t terminatorLines);

// The main routine.
void vortallyMain(versecore::TextScreen& screen, versecore::InputFileTable& files);

// The whole program on the host: main() returns what this returns.
int runVortally();

}  // namespace vortally
