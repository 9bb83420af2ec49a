// VorlixReading: what VORLIX decides about a verse file, found by reading its
// bytes with the library's own TextInputFile exactly as VORLIX's main routine
// does: line 1 and 2 as lines, 3 and 4 as numeric fields, then the verses from
// where the count field left the file. From one walk over every verse it
// tells, for each possible pick, whether that run shows a verse or which
// message or error report it ends with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "versecore/error_code.h"

namespace vqt {

enum class HeaderOutcome { kAccepted, kBadSignature, kBadColor, kBadCount, kRunError };
enum class PickOutcome { kShowsVerse, kEndWhileShowing, kEndWhileSkipping, kRunError };

struct PickVerdict {
  PickOutcome outcome = PickOutcome::kShowsVerse;
  versecore::ErrorCode error = 0;  // for kRunError
};

struct VerseText {
  int firstLine = 0;               // logical line of its first text line (or of its @)
  std::vector<std::string> lines;  // the text lines, as VORLIX prints them
};

struct VorlixReading {
  HeaderOutcome header = HeaderOutcome::kRunError;
  versecore::ErrorCode headerError = 0;  // for kRunError
  int headerLine = 0;                    // the header line that decided (1 to 4)
  std::string signature;                 // line 1 as read
  std::string screenOption;              // line 2 as read
  std::optional<int> color;
  std::optional<int> declaredCount;
  std::vector<VerseText> verses;         // the verses closed by "@", in order
  std::vector<std::string> trailing;     // lines after the last "@"
  int trailingFirstLine = 0;
  std::optional<versecore::ErrorCode> walkError;  // raised while reading the verses
  int walkErrorLine = 0;

  // What a run whose pick is `pick` (1 to the declared count) does once the
  // header is accepted.
  PickVerdict pick(int pick) const;
};

VorlixReading readAsVorlix(std::string_view bytes);

// The first line of what a VORLIX run shows when it ends by `outcome` (with
// `error` for kRunError): its message, the handler's explanation or the
// unhandled-error report; empty for kShowsVerse.
std::string vorlixEndText(PickOutcome outcome, versecore::ErrorCode error);

}  // namespace vqt
