// The VORLIX program: its main routine (the command tail, the verse file's
// header, the verse pick and display) and its error handler, which explains
// the errors a user can cause and passes every other one on to the report.
// The rules it shares with vqt (header limits, banner, messages, the name it
// opens) are the rules library's, in rules/.
#pragma once

#include <cstdint>
#include <string_view>

namespace versecore {
class Clock;
class InputFileTable;
class RandomSource;
class TextScreen;
}  // namespace versecore

namespace vorlix {

inline constexpr std::string_view kModuleName = "VORLIX";

// The per-process objects the main routine works with.
struct VorlixServices {
  versecore::TextScreen& screen;
  versecore::InputFileTable& files;
  versecore::RandomSource& random;
  const versecore::Clock& clock;
};

// The verse number for a declared count and a drawn number.
std::int16_t pickVerse(std::int16_t declaredCount, float drawn);

// The main routine; every run ends through endProgram or the error report,
// so it returns only by an exception that the program run takes.
void vorlixMain(std::string_view commandTail, VorlixServices& services);

// The error handler that vorlixMain installs.
void handleRunError();

// The whole program on the host: main() returns what this returns.
int runVorlix(int argc, const char* const* argv);

}  // namespace vorlix
