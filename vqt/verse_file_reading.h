// VerseFileReading: one reading of a verse file, the one every command of vqt
// works from. The bytes stream once through the library's TextInputFile as
// VORLIX reads them (lines 1 and 2 as lines, 3 and 4 as numeric fields, then
// the verses from where the count field left the file) while PhysicalLines
// follows the line numbers an editor shows. It records each header field with
// the bytes and lines it came from, where each of the first 32767 verses
// begins and ends (the verses a declared count can reach), how many verses
// follow, what follows the last "@", and the error that stopped the reading.
// What it holds does not grow with the file beyond that; commands that need
// the verses' text read those bytes again.
//
// The header fields are read to the end even when VORLIX would stop at one of
// them (a wrong signature, a colour or count out of range), and the verses are
// then walked as VORLIX would walk them had it gone on, so that an edit can
// count them; `header` says where VORLIX itself stops.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "physical_lines.h"
#include "versecore/error_code.h"

namespace versecore {
class ByteSource;
}

namespace vqt {

// Most verses a declared count can name: line 4 is a 16-bit number.
inline constexpr int kMostVerses = 32767;

enum class HeaderOutcome { kAccepted, kBadSignature, kBadColor, kBadCount, kRunError };
enum class PickOutcome { kShowsVerse, kEndWhileShowing, kEndWhileSkipping, kRunError };

struct PickVerdict {
  PickOutcome outcome = PickOutcome::kShowsVerse;
  versecore::ErrorCode error = 0;  // for kRunError
};

// One header line or field as the reader took it.
struct HeaderField {
  bool read = false;        // the reading got to it without an error
  std::string text;         // the line (1, 2) or the field's text (3, 4)
  TextPlace start;          // where its read began
  TextPlace end;            // where the next read begins
  // The read took exactly one whole line: it began at a line's first byte
  // and ended at the start of the next line (or at the end of the data).
  bool wholeLine = false;
  // A field of digits alone (blanks around it dropped by the reader).
  bool plainNumber() const;
};

struct VerseSpan {
  std::uint64_t begin = 0;       // offset of its first byte
  std::uint64_t end = 0;         // offset after its terminator line's end
  std::uint64_t firstLine = 0;   // line of its first byte
  std::uint64_t terminatorLine = 0;
  std::uint32_t textLines = 0;   // lines before its "@", as VORLIX reads them
};

struct VerseFileReading {
  HeaderOutcome header = HeaderOutcome::kRunError;
  versecore::ErrorCode headerError = 0;  // for kRunError
  int headerLine = 0;                    // the header line VORLIX stops at (1 to 4), or 4
  HeaderField signature;                 // line 1
  HeaderField screenOption;              // line 2
  HeaderField color;                     // line 3
  HeaderField count;                     // line 4
  std::optional<int> colorValue;
  std::optional<int> declaredCount;

  bool walked = false;                   // the verses were walked
  std::vector<VerseSpan> verses;         // the first kMostVerses verses closed by "@"
  std::uint64_t verseCount = 0;          // every verse closed by "@"
  std::uint64_t versesBegin = 0;         // where verse 1 begins (after the count field)
  // After the last "@" (or after the header): the lines that belong to no verse.
  TextPlace trailingBegin;
  std::uint64_t trailingLines = 0;
  bool trailingBlank = true;             // nothing in them but blanks and tabs
  std::optional<versecore::ErrorCode> walkError;  // raised while walking
  TextPlace walkErrorPlace;              // the start of the line it was raised on

  std::uint64_t dataEnd = 0;             // offset of the end of the data
  std::optional<std::uint64_t> endOfDataByte;  // offset of the first byte 26
  std::uint64_t bytes = 0;               // the whole file, the bytes after a 26 included
  std::uint64_t lines = 0;               // editor's lines of the data

  // What a run whose pick is `pick` (1 to the declared count) does once the
  // header is accepted.
  PickVerdict pick(int pick) const;
};

// The first line of what a VORLIX run shows when it ends by `outcome` (with
// `error` for kRunError): its message, the handler's explanation or the
// unhandled-error report; empty for kShowsVerse.
std::string vorlixEndText(PickOutcome outcome, versecore::ErrorCode error);

// Reads `source` (a disk file's bytes) to its end. A failed fetch raises the
// source's RunError.
VerseFileReading readVerseFile(versecore::ByteSource& source);
VerseFileReading readVerseBytes(std::string_view bytes);

// The text lines of `verse` (a verse of the reading of `file`), as VORLIX
// prints them when it picks that verse.
std::vector<std::string> readVerseText(std::string_view file, const VerseSpan& verse);

}  // namespace vqt
