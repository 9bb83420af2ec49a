// VORLIX: shows a Bible verse chosen at random from the verse file.
#include <string>

#include "versecore/host/hosted_program.h"
#include "versecore/random_source.h"
#include "vorlix_program.h"

int main(int argc, char** argv) {
  const std::string commandTail = vorlix::joinArguments(argc, argv);
  versecore::RandomSource random;
  return versecore::runOnHost({vorlix::kModuleName, true}, [&](versecore::HostServices& host) {
    vorlix::VorlixServices services{host.screen, host.files, random, host.clock};
    vorlix::vorlixMain(commandTail, services);
  });
}
