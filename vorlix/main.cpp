// VORLIX: shows a Bible verse chosen at random from the verse file.
#include "vorlix_program.h"

int main(int argc, char** argv) {
  return vorlix::runVorlix(argc, argv);
}
