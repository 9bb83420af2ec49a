// VORTALLY: counts the verses of the verse file in the current directory.
#include "vortally_program.h"

int main() { return vortally::runVortally(); }
