// VORTALLY: counts the verses of the verse file in the current directory.
#include "versecore/host/hosted_program.h"
#include "vortally_program.h"
#include "vortally_texts.h"

int main() {
  return versecore::runOnHost({vortally::kModuleName, false}, [](versecore::HostServices& host) {
    vortally::vortallyMain(host.screen, host.files);
  });
}
