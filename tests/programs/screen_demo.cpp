// A small program of the library for the terminal checks. "glyphs" prints
// control and code-page bytes, a red word, then raises an error that no
// handler takes (report and key prompt); "slow" prints numbered lines in
// colour for a long time, so that a signal can arrive in the middle.
#include <signal.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "versecore/host/hosted_program.h"
#include "versecore/run_error.h"
#include "versecore/text_screen.h"

namespace {

void glyphs(versecore::TextScreen& screen) {
  screen.printLine("Glyphs: \x01\x03\x1b[31m\xC9\xCD\xBB");
  screen.setColor(4);
  screen.printLine("RED");
  screen.setColor(7);
  versecore::raiseError(70);
}

void slow(versecore::TextScreen& screen) {
  for (int i = 1; i <= 600; ++i) {
    screen.setColor(static_cast<std::int16_t>(1 + i % 15));
    screen.printLine("line " + std::to_string(i));
    ::usleep(50'000);
  }
}

// Each call keeps a buffer alive on the stack, so the recursion cannot be
// turned into a loop.
volatile bool keepRecursing = true;

[[gnu::noinline]] int recurse(int depth) {
  volatile char frame[256];
  frame[0] = static_cast<char>(depth);
  if (!keepRecursing) return frame[0];
  return recurse(depth + 1) + frame[0];
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "glyphs";
  return versecore::runOnHost({"DEMO", false}, [&](versecore::HostServices& host) {
    if (mode == "slow") {
      slow(host.screen);
    } else if (mode == "overflow") {
      host.screen.printLine("deeper and deeper");
      recurse(0);
    } else if (mode == "divide") {
      // The fault as the processor reports it; a real division by zero is
      // undefined behaviour that the sanitizer build would stop first.
      ::kill(::getpid(), SIGFPE);
    } else {
      glyphs(host.screen);
    }
  });
}
