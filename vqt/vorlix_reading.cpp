/*
 * Reads a verse file's bytes as VORLIX does. readHeader checks the four header lines in order and
 * stops at the first one it rejects; only an accepted header lets readVerses split the rest at "@"
 * lines. pick then predicts VORLIX's outcome for a pick from the verses held and any walk error,
 * and vorlixEndText gives the first line VORLIX shows for an outcome that is not a verse.
 */
#include "vorlix_reading.h"

#include <utility>

#include "versecore/run_error.h"
#include "versecore/text_input_file.h"
#include "vorlix_ends.h"
#include "vorlix_header.h"

namespace vqt {
namespace {

using versecore::RunError;
using versecore::isTerminatorLine;
using versecore::kFirstVerseLine;

bool readHeader(versecore::TextInputFile& file, VorlixReading& reading) {
  try {
    // headerLine is set before each read, so a rejection or RunError names the line in hand.
    reading.headerLine = 1;
    reading.signature = file.readLine();
    if (reading.signature != versecore::kSignatureLine) {
      reading.header = HeaderOutcome::kBadSignature;
      return false;
    }
    reading.headerLine = 2;
    reading.screenOption = file.readLine();
    reading.headerLine = 3;
    reading.color = file.readInteger();
    if (!vorlix::isAcceptedColor(static_cast<std::int16_t>(*reading.color))) {
      reading.header = HeaderOutcome::kBadColor;
      return false;
    }
    reading.headerLine = 4;
    reading.declaredCount = file.readInteger();
    if (!vorlix::isAcceptedCount(static_cast<std::int16_t>(*reading.declaredCount))) {
      reading.header = HeaderOutcome::kBadCount;
      return false;
    }
  } catch (const RunError& error) {
    reading.header = HeaderOutcome::kRunError;
    reading.headerError = error.code;
    return false;
  }
  reading.header = HeaderOutcome::kAccepted;
  return true;
}

void readVerses(versecore::TextInputFile& file, VorlixReading& reading) {
  int lineNumber = kFirstVerseLine - 1;
  VerseText current{kFirstVerseLine, {}};
  try {
    while (!file.atEnd()) {
      ++lineNumber;
      std::string line = file.readLine();
      if (isTerminatorLine(line)) {
        reading.verses.push_back(std::move(current));
        current = VerseText{lineNumber + 1, {}};
      } else {
        // A verse with text starts at its first text line; one with none keeps the line after the
        // previous "@", which is its own "@".
        if (current.lines.empty()) current.firstLine = lineNumber;
        current.lines.push_back(std::move(line));
      }
    }
  } catch (const RunError& error) {
    // Lines gathered since the last "@" still become trailing.
    reading.walkError = error.code;
    reading.walkErrorLine = lineNumber;
  }
  reading.trailing = std::move(current.lines);
  reading.trailingFirstLine = current.firstLine;
}

}  // namespace

PickVerdict VorlixReading::pick(int pick) const {
  const int held = static_cast<int>(verses.size());
  // The walk stopped inside verse held + 1: every pick that reads that far
  // meets the same error.
  if (walkError && pick > held) return {PickOutcome::kRunError, *walkError};
  // Example: 3 verses held, no error: picks 1–3 show a verse, 4 ends while showing, 5 or more end
  // while skipping.
  if (pick <= held) return {PickOutcome::kShowsVerse, 0};
  if (pick == held + 1) return {PickOutcome::kEndWhileShowing, 0};
  return {PickOutcome::kEndWhileSkipping, 0};
}

VorlixReading readAsVorlix(std::string_view bytes) {
  VorlixReading reading;
  versecore::TextInputFile file{std::string(bytes)};
  if (readHeader(file, reading)) readVerses(file, reading);
  return reading;
}

std::string vorlixEndText(PickOutcome outcome, versecore::ErrorCode error) {
  using vorlix::DefectEnd;
  switch (outcome) {
    case PickOutcome::kShowsVerse: return "";
    case PickOutcome::kEndWhileShowing: return std::string(vorlix::messageOf(DefectEnd::kEndWhileShowing).front());
    case PickOutcome::kEndWhileSkipping: return std::string(vorlix::messageOf(DefectEnd::kEndWhileSkipping).front());
    case PickOutcome::kRunError: break;
  }
  return std::string(vorlix::firstLineShownFor(error));
}

}  // namespace vqt
