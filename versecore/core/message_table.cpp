/*
 * Maps 16-bit message ids to fixed texts with a binary search over a table sorted at compile time.
 * findMessage returns only exact matches, messageText falls back to the unprintable-error text,
 * and reportMessageFor turns an error code into an id before looking it up.
 */
#include "core/message_table.h"

#include <algorithm>
#include <array>
#include <utility>

#include "versecore/run_error.h"

namespace versecore {
namespace {

// One table row; text views a string literal, so the views the lookups return stay valid for the
// whole process.
struct Entry {
  std::uint16_t id;
  std::string_view text;
};

// Sorted by id, so a lookup is a binary search.
constexpr std::array kMessages = {
    Entry{0x1002, "Syntax error"},
    Entry{0x1003, "RETURN without GOSUB"},
    Entry{0x1004, "Out of DATA"},
    Entry{0x1005, "Illegal function call"},
    Entry{0x1006, "Overflow"},
    Entry{0x1007, "Out of memory"},
    Entry{0x1009, "Subscript out of range"},
    Entry{0x100A, "Duplicate definition"},
    Entry{0x100B, "Division by zero"},
    Entry{0x100D, "Type mismatch"},
    Entry{0x100E, "Out of string space"},
    Entry{0x1010, "String formula too complex"},
    Entry{0x1013, "No RESUME"},
    Entry{0x1014, "RESUME without error"},
    Entry{0x1018, "Device timeout"},
    Entry{0x1019, "Device fault"},
    Entry{0x101B, "Out of paper"},
    Entry{0x1027, "CASE ELSE expected"},
    Entry{0x1028, "Variable required"},
    Entry{0x1032, "FIELD overflow"},
    Entry{0x1033, "Internal error"},
    Entry{0x1034, "Bad file name or number"},
    Entry{0x1035, "File not found"},
    Entry{0x1036, "Bad file mode"},
    Entry{0x1037, "File already open"},
    Entry{0x1038, "FIELD statement active"},
    Entry{0x1039, "Device I/O error"},
    Entry{0x103A, "File already exists"},
    Entry{0x103B, "Bad record length"},
    Entry{0x103D, "Disk full"},
    Entry{0x103E, "Input past end of file"},
    Entry{0x103F, "Bad record number"},
    Entry{0x1040, "Bad file name"},
    Entry{0x1043, "Too many files"},
    Entry{0x1044, "Device unavailable"},
    Entry{0x1045, "Communication-buffer overflow"},
    Entry{0x1046, "Permission denied"},
    Entry{0x1047, "Disk not ready"},
    Entry{0x1048, "Disk-media error"},
    Entry{0x1049, "Advanced feature unavailable"},
    Entry{0x104A, "Rename across disks"},
    Entry{0x104B, "Path/File access error"},
    Entry{0x104C, "Path not found"},
    Entry{0x10FF, "Unprintable error"},
    Entry{0x8007, "Hit any key to return to system"},
    Entry{0x8008, " in "},
    Entry{0x8009, " of "},
    Entry{0x800A, "line "},
    Entry{0x800B, "module "},
    Entry{0x800C, " at address "},
    Entry{0x9000, "String space corrupt"},
    Entry{0x9005, "Error in EXE file"},
    Entry{0x9006, "STOP"},
    Entry{0x9007, "Out of stack space"},
    Entry{0x9400, "No line number in "},
    Entry{0x9800, "Requires DOS 2.10 or later"},
    Entry{0x9801, "Error during run-time initialization"},
    Entry{0x9802, "Out of memory"},
    Entry{0x9803, "DOS memory-arena error"},
    Entry{0x9804, "Far heap corrupt"},
    Entry{0x9AFF, "run-time error "},
};

// lower_bound in findMessage needs this order, so an entry added out of place fails the build
// instead of making lookups miss.
static_assert(std::is_sorted(kMessages.begin(), kMessages.end(),
                             [](const Entry& a, const Entry& b) { return a.id < b.id; }));

}  // namespace

std::optional<std::string_view> findMessage(std::uint16_t id) {
  // lower_bound gives the first entry whose id is not below the wanted one; for 0x1008, which has
  // no entry, that is 0x1009, and the id check below returns nullopt.
  const auto it = std::lower_bound(kMessages.begin(), kMessages.end(), id,
                                   [](const Entry& e, std::uint16_t wanted) { return e.id < wanted; });
  if (it == kMessages.end() || it->id != id) return std::nullopt;
  return it->text;
}

std::string_view messageText(std::uint16_t id) {
  if (const auto text = findMessage(id)) return *text;
  // 0x10FF is in the table, so this dereference always has a value.
  return *findMessage(messageids::kUnprintable);
}

std::string_view reportMessageFor(ErrorCode code) {
  // A code whose errorGroup is 0 is looked up under 0x1000 plus the code, so code 11 reads 0x100B,
  // "Division by zero". Other codes are their own ids, and a code absent from the table gets
  // "Unprintable error".
  const std::uint16_t id = errorGroup(code) == 0 ? static_cast<std::uint16_t>(messageids::kNumberedBase + code) : code;
  return messageText(id);
}

}  // namespace versecore
