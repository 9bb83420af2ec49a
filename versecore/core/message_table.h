// The standard message texts of the run-time: the messages of the numbered
// errors, the pieces of the unhandled-error report, the key prompt, and the
// texts of run, start-up and low-level failures. Each text lives under a
// 16-bit id whose high byte is a group and whose low byte is a number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "versecore/error_code.h"
#include "versecore/run_error.h"  // reportMessageFor

namespace versecore {

namespace messageids {
constexpr std::uint16_t kNumberedBase = 0x1000;  // 0x1000 + n: message of error n
constexpr std::uint16_t kUnprintable = 0x10FF;
constexpr std::uint16_t kIn = 0x8008;
constexpr std::uint16_t kOf = 0x8009;
constexpr std::uint16_t kLine = 0x800A;
constexpr std::uint16_t kModule = 0x800B;
constexpr std::uint16_t kAtAddress = 0x800C;
constexpr std::uint16_t kHitAnyKey = 0x8007;
constexpr std::uint16_t kRunTimeError = 0x9AFF;
}  // namespace messageids

// The text stored under exactly this id, if the table has one.
std::optional<std::string_view> findMessage(std::uint16_t id);

// The text under `id`, or "Unprintable error" when the table has none.
std::string_view messageText(std::uint16_t id);

// reportMessageFor (run_error.h) looks `code` up here: under 0x1000 + n for a
// numbered error n, under the code itself for the other groups.

}  // namespace versecore
