// The VORLIX program: its main routine (the command tail, the verse file's
// header, the verse pick and display) and its error handler, which explains
// the errors a user can cause and passes every other one on to the report.
#pragma once

#include <cstdint>
#include <string>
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

// The command tail as the program sees it: it ends at the first CR or NUL,
// blanks at its start are dropped and a to z upper-cased; nothing else changes.
std::string takeCommandTail(std::string_view commandTail);

// The verse file's path for a taken command tail.
std::string composeVersePath(std::string_view pathPrefix);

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
