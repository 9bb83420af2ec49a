// The message of each way a VORLIX run ends without showing its verse: the
// defects the main routine finds itself (a header it refuses, a file that
// ends while verses are read past or shown), and the five errors its handler
// explains (62, 64, 76, 53, 6). Any other error is raised again and ends in
// the unhandled-error report, whose text is versecore::reportMessageFor's.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "versecore/error_code.h"

namespace vorlix {

// A message: its lines, printed one each.
using MessageLines = std::span<const std::string_view>;

// The ends the main routine detects itself; their messages have no empty line
// before them.
enum class DefectEnd { kBadSignature, kBadColor, kBadCount, kEndWhileSkipping, kEndWhileShowing };

MessageLines messageOf(DefectEnd end);

// The handler's explanation of error `code` (printed after one empty line);
// none for an error it raises again.
std::optional<MessageLines> explanationOf(versecore::ErrorCode code);

// The first line of what a run shows when it ends with error `code`: the
// handler's explanation, else the message of the unhandled-error report.
std::string_view firstLineShownFor(versecore::ErrorCode code);

}  // namespace vorlix
