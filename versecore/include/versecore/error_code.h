// ErrorCode: the number of a run-time failure. The low byte is the error
// number, the high byte its group. Group 0 holds the numbered errors 1 to 255
// that a program's error handler can receive; the other groups are failures of
// the run itself (0x90, 0x94), start-up failures (0x98) and low-level faults
// (0x9A), which no handler ever sees.
#pragma once

#include <cstdint>

namespace versecore {

using ErrorCode = std::uint16_t;

constexpr std::uint8_t errorGroup(ErrorCode code) { return static_cast<std::uint8_t>(code >> 8); }
constexpr bool isStartupFailure(ErrorCode code) { return errorGroup(code) == 0x98; }
// Whether the report of `code` says where in the program it arose (" in ",
// and the line): the numbered errors and group 0x90, not 0x94 and above.
constexpr bool reportNamesStatement(ErrorCode code) { return code < 0x9400; }
// Whether `code` arose while the program ran: its report names the module and
// the address, and it may be followed by the key prompt. Start-up failures
// and low-level faults did not.
constexpr bool aroseWhileRunning(ErrorCode code) { return code < 0x9800; }

// The numbered errors that the operations of this library raise.
namespace errors {
constexpr ErrorCode kIllegalFunctionCall = 5;
constexpr ErrorCode kOverflow = 6;
constexpr ErrorCode kOutOfMemory = 7;
constexpr ErrorCode kDivisionByZero = 11;
constexpr ErrorCode kTypeMismatch = 13;
constexpr ErrorCode kOutOfStringSpace = 14;
constexpr ErrorCode kNoResume = 19;
constexpr ErrorCode kBadFileNameOrNumber = 52;
constexpr ErrorCode kFileNotFound = 53;
constexpr ErrorCode kBadFileMode = 54;
constexpr ErrorCode kFileAlreadyOpen = 55;
constexpr ErrorCode kDeviceIoError = 57;
constexpr ErrorCode kInputPastEndOfFile = 62;
constexpr ErrorCode kBadFileName = 64;
constexpr ErrorCode kDeviceUnavailable = 68;
constexpr ErrorCode kPermissionDenied = 70;
constexpr ErrorCode kPathFileAccessError = 75;
constexpr ErrorCode kPathNotFound = 76;

// Failures of the run and of start-up.
constexpr ErrorCode kStringSpaceCorrupt = 0x9000;
constexpr ErrorCode kOutOfStackSpace = 0x9007;
constexpr ErrorCode kNoLineNumber = 0x9400;
constexpr ErrorCode kStartupOutOfMemory = 0x9802;
}  // namespace errors

}  // namespace versecore
