// The VORTALLY program: counts the terminator lines of the verse file in the
// current directory and prints the total. It installs no error handler, so
// every failure goes to the unhandled-error report.
#pragma once

namespace versecore {
class InputFileTable;
class TextScreen;
}  // namespace versecore

namespace vortally {

// Adds one verse to a single-precision count (rounded when stored, so the
// count stops growing at 2 to the power 24).
float addVerse(float verseCount);

// The main routine.
void vortallyMain(versecore::TextScreen& screen, versecore::InputFileTable& files);

}  // namespace vortally
