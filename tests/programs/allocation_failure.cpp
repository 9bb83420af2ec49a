// VORLIX or VORTALLY as their main() runs them, with one allocation made to
// fail: the one numbered FAIL_ALLOCATION (from 1), or from that one on when
// FAIL_FROM_THEN_ON is set. Without FAIL_ALLOCATION nothing fails, and the
// number of allocations made is written to standard error at the end.
//
//   allocation_failure vorlix|vortally [ARGUMENTS...]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "vorlix_program.h"
#include "vortally_program.h"

namespace {

long allocations = 0;
long failAt = -1;
bool failFromThenOn = false;

bool shouldFail() {
  ++allocations;
  return failAt > 0 && (allocations == failAt || (failFromThenOn && allocations > failAt));
}

}  // namespace

void* operator new(std::size_t size) {
  if (shouldFail()) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (shouldFail()) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const char* at = std::getenv("FAIL_ALLOCATION");
  failFromThenOn = std::getenv("FAIL_FROM_THEN_ON") != nullptr;
  allocations = 0;
  if (at != nullptr) failAt = std::atol(at);
  const bool vorlix = std::strcmp(argv[1], "vorlix") == 0;
  const int status = vorlix ? vorlix::runVorlix(argc - 1, argv + 1) : vortally::runVortally();
  if (at == nullptr) std::fprintf(stderr, "%ld\n", allocations);
  return status;
}
