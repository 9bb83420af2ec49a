// Helpers shared by the fuzz targets: a property check that aborts (so that
// libFuzzer keeps the input that broke it), the code a RunError carries, and
// a reader of the fuzzer's input bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "versecore/run_error.h"

namespace fuzzcheck {

// Aborts with `what` on standard error when `holds` is false.
inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

// Aborts unless `code` is one of `allowed`.
inline void requireOneOf(versecore::ErrorCode code, std::initializer_list<versecore::ErrorCode> allowed,
                         const char* what) {
  for (versecore::ErrorCode a : allowed) {
    if (a == code) return;
  }
  std::fprintf(stderr, "property broken: %s (error %u)\n", what, static_cast<unsigned>(code));
  std::abort();
}

// The result of an operation that may raise: its value, or the code raised.
template <class Value>
struct Outcome {
  Value value{};
  versecore::ErrorCode error = 0;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

template <class Action>
auto outcomeOf(Action&& action) -> Outcome<decltype(action())> {
  Outcome<decltype(action())> outcome;
  try {
    outcome.value = action();
  } catch (const versecore::RunError& error) {
    outcome.error = error.code;
  }
  return outcome;
}

// Takes the fuzzer's input apart from the front; an exhausted input gives 0s.
class InputBytes {
 public:
  InputBytes(const std::uint8_t* data, std::size_t size)
      : bytes_(reinterpret_cast<const char*>(data), size) {}

  bool empty() const { return bytes_.empty(); }
  std::uint8_t byte() {
    if (bytes_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return b;
  }
  std::uint16_t word() { return static_cast<std::uint16_t>(byte() | (byte() << 8)); }
  // The next `count` bytes (fewer at the end of the input).
  std::string text(std::size_t count) {
    const std::string_view piece = bytes_.substr(0, count);
    bytes_.remove_prefix(piece.size());
    return std::string(piece);
  }
  std::string rest() { return text(bytes_.size()); }

 private:
  std::string_view bytes_;
};

}  // namespace fuzzcheck
