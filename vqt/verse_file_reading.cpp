#include "verse_file_reading.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "versecore/ports/byte_source.h"
#include "versecore/run_error.h"
#include "versecore/text_input_file.h"
#include "verse_rereader.h"
#include "vorlix_ends.h"
#include "view_source.h"
#include "vorlix_header.h"

namespace vqt {
namespace {

using versecore::RunError;


// Hands the reader the bytes of `inner` and shows them to the line follower
// one block ahead: a CR at the end of what the reader has may still be the
// first of a CR CR LF, which only the byte after it tells.
class FollowedSource final : public versecore::ByteSource {
 public:
  FollowedSource(versecore::ByteSource& inner, PhysicalLines& lines) : inner_(inner), lines_(lines) {}
  versecore::SourceKind kind() const override { return versecore::SourceKind::kDiskFile; }
  // The first call reads a block ahead, and each time the reader empties the block the next one is
  // fetched at once, so the follower is always fed one block past the reader. Once inner returns 0
  // the follower is finished, and every later call returns 0 because ahead_ stays 0.
  std::size_t fetch(std::span<unsigned char> buffer) override {
    if (!primed_) {
      primed_ = true;
      fetchAhead();
    }
    // A buffer smaller than what is left gets part of the block; next_ keeps the rest for the next
    // call.
    const std::size_t n = std::min(buffer.size(), ahead_ - next_);
    std::memcpy(buffer.data(), block_.data() + next_, n);
    next_ += n;
    if (next_ == ahead_ && ahead_ != 0) fetchAhead();
    return n;
  }

 private:
  // An empty fetch marks the end of the data for the follower, which is never fed an empty span.
  void fetchAhead() {
    next_ = 0;
    ahead_ = inner_.fetch(block_);
    if (ahead_ == 0) {
      lines_.finish();
    } else {
      lines_.feed(std::span<const unsigned char>(block_.data(), ahead_));
    }
  }

  versecore::ByteSource& inner_;
  PhysicalLines& lines_;
  std::array<unsigned char, 4096> block_{};
  std::size_t ahead_ = 0;
  std::size_t next_ = 0;
  bool primed_ = false;
};

// Forwards to a source owned elsewhere (TextInputFile owns its source).
class BorrowedSource final : public versecore::ByteSource {
 public:
  // TextInputFile takes ownership of this wrapper, so followed_ can stay a member of Reader and
  // still be drained after the reader is done.
  explicit BorrowedSource(versecore::ByteSource& inner) : inner_(inner) {}
  versecore::SourceKind kind() const override { return inner_.kind(); }
  std::size_t fetch(std::span<unsigned char> buffer) override { return inner_.fetch(buffer); }

 private:
  versecore::ByteSource& inner_;
};

class Reader {
 public:
  // Members are built in declaration order: lines_ before followed_, which holds a reference to
  // it, and followed_ before file_, which reads through it.
  Reader(versecore::ByteSource& source, VerseFileReading& reading)
      : followed_(source, lines_),
        file_(std::make_unique<BorrowedSource>(followed_), std::string(versecore::kVerseFileName)),
        reading_(reading) {}

  void run() {
    // The verses are walked only when no read of the header threw.
    if (readHeader()) walk();
    // Whatever the reading left unread still counts for the file's size.
    unsigned char rest[4096];
    while (followed_.fetch(rest) > 0) {
    }
    lines_.finish();
    reading_.endOfDataByte = lines_.endOfData();
    reading_.bytes = lines_.bytesFed();
    // With no byte 26 the data ends with the file: a 500-byte file without one gets dataEnd 500.
    reading_.dataEnd = lines_.endOfData().value_or(lines_.bytesFed());
    reading_.lines = lines_.lineCount();
    // Placing a field uses dataEnd, so it comes after dataEnd is set.
    for (HeaderField* field : {&reading_.signature, &reading_.screenOption, &reading_.color, &reading_.count}) placeField(*field);
  }

 private:
  // The follower has always been fed at least up to the reader's offset, so it can place that
  // offset.
  TextPlace here() { return lines_.placeOf(file_.offset()); }

  template <class Read>
  void readPart(HeaderField& field, int line, Read read) {
    // attempting_ is set before the read, so a RunError thrown by it is charged to this line in
    // readHeader; a field whose read threw keeps read false.
    attempting_ = line;
    field.start = here();
    field.text = read();
    field.end = here();
    field.read = true;
  }

  // A numeric field; a value that does not fit stops VORLIX there, but the
  // field was read whole and the reading goes on after it.
  void readNumber(HeaderField& field, int line, std::optional<int>& value) {
    readPart(field, line, [&] { return file_.readField(); });
    // When the value does not convert, stop notes the error and the value stays empty, so the
    // range check after it is skipped.
    try {
      value = versecore::fieldValue(field.text);
    } catch (const RunError& error) {
      stop(error.code, line);
    }
  }

  // VORLIX's first refusal wins; the fields behind it are read all the same.
  void refuse(HeaderOutcome outcome, int line) {
    if (reading_.header != HeaderOutcome::kAccepted) return;
    reading_.header = outcome;
    reading_.headerLine = line;
  }

  void stop(versecore::ErrorCode code, int line) {
    if (reading_.header != HeaderOutcome::kAccepted) return;
    reading_.header = HeaderOutcome::kRunError;
    reading_.headerError = code;
    reading_.headerLine = line;
  }

  bool readHeader() {
    reading_.header = HeaderOutcome::kAccepted;
    reading_.headerLine = 4;
    try {
      readPart(reading_.signature, 1, [&] { return file_.readLine(); });
      if (reading_.signature.text != versecore::kSignatureLine) refuse(HeaderOutcome::kBadSignature, 1);
      readPart(reading_.screenOption, 2, [&] { return file_.readLine(); });
      readNumber(reading_.color, 3, reading_.colorValue);
      if (reading_.colorValue && !vorlix::isAcceptedColor(static_cast<std::int16_t>(*reading_.colorValue))) {
        refuse(HeaderOutcome::kBadColor, 3);
      }
      readNumber(reading_.count, 4, reading_.declaredCount);
      if (reading_.declaredCount && !vorlix::isAcceptedCount(static_cast<std::int16_t>(*reading_.declaredCount))) {
        refuse(HeaderOutcome::kBadCount, 4);
      }
    } catch (const RunError& error) {
      // An error thrown by a read itself ends the header: the fields after it stay unread and no
      // verses are walked.
      stop(error.code, attempting_);
      return false;
    }
    return true;
  }

  // Whether a field's read took exactly one whole line.
  void placeField(HeaderField& field) const {
    const bool lineEnds = field.end.column == 1 && field.end.line == field.start.line + 1;
    const bool dataEnds = field.end.offset == reading_.dataEnd && field.end.line == field.start.line;
    field.wholeLine = field.read && field.start.column == 1 && (lineEnds || dataEnds);
  }

  void walk() {
    reading_.walked = true;
    // Verse 1 begins at the reader's offset after the count field, which need not be the start of
    // a line.
    reading_.versesBegin = file_.offset();
    VerseSpan current;
    // Each new verse starts at the reader's place now; trailingBegin follows it, so after the walk
    // it marks where the text after the last @ begins.
    const auto startVerse = [&] {
      current = VerseSpan{};
      const TextPlace place = here();
      current.begin = place.offset;
      current.firstLine = place.line;
      reading_.trailingBegin = place;
    };
    startVerse();
    TextPlace line = here();
    try {
      while (!file_.atEnd()) {
        // Taken before the read, so walkErrorPlace is the start of the line the error came from.
        line = here();
        const std::optional<unsigned char> first = file_.readLineFirstByte();
        // The terminator test on the first byte alone: an empty line has none.
        if (first != static_cast<unsigned char>(versecore::kVerseTerminator.front())) {
          ++current.textLines;
          continue;
        }
        current.terminatorLine = line.line;
        current.end = file_.offset();
        ++reading_.verseCount;
        // Verses past kMostVerses are only counted, which keeps the reading's size bounded.
        if (reading_.verses.size() < static_cast<std::size_t>(kMostVerses)) reading_.verses.push_back(current);
        startVerse();
      }
    } catch (const RunError& error) {
      reading_.walkError = error.code;
      reading_.walkErrorPlace = line;
    }
    // The verse still open is the text after the last @: three lines after the 10th @ and nothing
    // more give trailingLines 3.
    reading_.trailingLines = current.textLines;
    // Blank when the follower's end of text does not reach past the byte where that open part
    // began.
    reading_.trailingBlank = lines_.endOfText() <= current.begin;
  }

  PhysicalLines lines_;
  FollowedSource followed_;
  versecore::TextInputFile file_;
  VerseFileReading& reading_;
  int attempting_ = 1;
};

}  // namespace

bool HeaderField::plainNumber() const {
  // Empty text is not a plain number.
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// With verseCount 3 and no error, picks 1 to 3 show a verse, pick 4 ends while showing and pick 5
// or more end while skipping; with an error, pick 4 and beyond give that error.
PickVerdict VerseFileReading::pick(int pick) const {
  const auto wanted = static_cast<std::uint64_t>(pick);
  // The walk stopped inside verse verseCount + 1: every pick that reads that
  // far meets the same error.
  if (walkError && wanted > verseCount) return {PickOutcome::kRunError, *walkError};
  if (wanted <= verseCount) return {PickOutcome::kShowsVerse, 0};
  if (wanted == verseCount + 1) return {PickOutcome::kEndWhileShowing, 0};
  return {PickOutcome::kEndWhileSkipping, 0};
}

std::string vorlixEndText(PickOutcome outcome, versecore::ErrorCode error) {
  using vorlix::DefectEnd;
  switch (outcome) {
    case PickOutcome::kShowsVerse: return "";
    case PickOutcome::kEndWhileShowing: return std::string(vorlix::messageOf(DefectEnd::kEndWhileShowing).front());
    case PickOutcome::kEndWhileSkipping: return std::string(vorlix::messageOf(DefectEnd::kEndWhileSkipping).front());
    case PickOutcome::kRunError: break;
  }
  // Only kRunError reaches this line.
  return std::string(vorlix::firstLineShownFor(error));
}

VerseFileReading readVerseFile(versecore::ByteSource& source) {
  VerseFileReading reading;
  // The Reader lives only for this statement; the reading it filled is returned.
  Reader(source, reading).run();
  return reading;
}

VerseFileReading readVerseBytes(std::string_view bytes) {
  ViewSource source(bytes);
  return readVerseFile(source);
}

std::vector<std::string> readVerseText(std::string_view file, const VerseSpan& verse) {
  // Reads again only the span's bytes, from its first byte to past its terminator line.
  return verseLines(std::make_unique<ViewSource>(file.substr(verse.begin, verse.end - verse.begin)));
}

}  // namespace vqt
