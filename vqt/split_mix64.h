// SplitMix64: the small 64-bit pseudo-random generator of Steele, Lea and
// Flood ("Fast splittable pseudorandom number generators", 2014), in its
// usual form, and the one way the verse of the day draws a whole number in a
// range from it. Both are fixed, so that every build of vqt on every machine
// draws the same numbers from the same seed:
//
//   next():      state += 0x9E3779B97F4A7C15
//                z = state
//                z = (z xor (z >> 30)) * 0xBF58476D1CE4E5B9
//                z = (z xor (z >> 27)) * 0x94D049BB133111EB
//                return z xor (z >> 31)            (all modulo 2^64)
//
//   below(n):    for n >= 1, a number from 0 to n - 1 with no bias:
//                t = 2^64 mod n
//                draw x = next() until x >= t
//                return x mod n
#pragma once

#include <cstdint>

namespace vqt {

class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    state_ += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

  // `bound` must be at least 1.
  std::uint64_t below(std::uint64_t bound) {
    const std::uint64_t threshold = (0 - bound) % bound;  // 2^64 mod bound
    std::uint64_t x = next();
    while (x < threshold) x = next();
    return x % bound;
  }

 private:
  std::uint64_t state_;
};

}  // namespace vqt
