#include "versecore/text_input_file.h"

#include <new>
#include <utility>

#include "core/byte_reader.h"
#include "core/line_start_counter.h"
#include "core/memory_byte_source.h"
#include "core/number_field.h"
#include "versecore/error_code.h"
#include "versecore/ports/byte_source.h"
#include "versecore/random_source.h"
#include "versecore/run_error.h"

namespace versecore {
namespace {

constexpr int kCr = '\r';
constexpr int kLf = '\n';

// The text of a line or field being read: it refuses to grow beyond
// kMaxTextLength (5) and turns a refusal of memory into 14.
class CollectedText {
 public:
  std::size_t room() const { return kMaxTextLength - text_.size(); }
  void append(std::span<const unsigned char> bytes) {
    try {
      text_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    } catch (const std::bad_alloc&) {
      raiseRunError(errors::kOutOfStringSpace);
    }
  }
  void append(int byte) {
    if (room() == 0) raiseRunError(errors::kIllegalFunctionCall);
    const auto c = static_cast<unsigned char>(byte);
    append(std::span<const unsigned char>(&c, 1));
  }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// Keeps only the length and the first byte of a line.
class FirstByteOfText {
 public:
  std::size_t room() const { return kMaxTextLength - length_; }
  void append(std::span<const unsigned char> bytes) {
    if (length_ == 0 && !bytes.empty()) first_ = bytes.front();
    length_ += bytes.size();
  }
  void append(int byte) {
    if (room() == 0) raiseRunError(errors::kIllegalFunctionCall);
    const auto c = static_cast<unsigned char>(byte);
    append(std::span<const unsigned char>(&c, 1));
  }
  std::optional<unsigned char> first() const { return first_; }

 private:
  std::size_t length_ = 0;
  std::optional<unsigned char> first_;
};

}  // namespace

TextInputFile::TextInputFile(std::unique_ptr<ByteSource> source, std::string fullName)
    : reader_(std::make_unique<ByteReader>(std::move(source))), fullName_(std::move(fullName)) {}

TextInputFile::~TextInputFile() = default;
TextInputFile::TextInputFile(std::string bytes, std::string fullName)
    : TextInputFile(std::make_unique<MemoryByteSource>(std::move(bytes)), std::move(fullName)) {}

TextInputFile::TextInputFile(TextInputFile&&) noexcept = default;
TextInputFile& TextInputFile::operator=(TextInputFile&&) noexcept = default;

// A moved-from file has no reader and counts as closed.
bool TextInputFile::isOpen() const { return reader_ != nullptr && reader_->isOpen(); }

SourceKind TextInputFile::kind() const { return reader_ ? reader_->kind() : SourceKind::kDiskFile; }

std::uint64_t TextInputFile::offset() const { return reader_ ? reader_->offset() : 0; }

void TextInputFile::requireOpen() const {
  if (!isOpen()) raiseRunError(errors::kBadFileNameOrNumber);
}

void TextInputFile::close() {
  if (reader_) reader_->release();
}

bool TextInputFile::atEnd() {
  requireOpen();
  if (reader_->kind() == SourceKind::kKeyboard) raiseRunError(errors::kIllegalFunctionCall);
  if (!reader_->hasMoreData()) return true;
  if (reader_->readByte() == ByteReader::kEnd) return true;
  reader_->unreadByte();
  return false;
}

// After a CR: an LF that follows belongs to the line end; any other byte
// begins the next read. The keyboard is not asked for another key.
void TextInputFile::finishLineEnd() {
  if (reader_->kind() == SourceKind::kKeyboard) return;
  const int next = reader_->readByte();
  if (next != kLf && next != ByteReader::kEnd) reader_->unreadByte();
}

template <class Text>
void TextInputFile::assembleLine(Text& text) {
  requireOpen();
  ByteReader& reader = *reader_;
  int byte = reader.readByte();
  if (byte == ByteReader::kEnd) raiseRunError(errors::kInputPastEndOfFile);
  for (;;) {
    if (byte == kCr) {
      finishLineEnd();
      return;
    }
    if (byte == kLf) {
      // A run of LFs stays in the line, and so does one CR right after it.
      do {
        text.append(byte);
        byte = reader.readByte();
        if (byte == ByteReader::kEnd) return;
      } while (byte == kLf);
      if (byte != kCr) continue;
      text.append(byte);
    } else if (byte != 0) {
      text.append(byte);
      // The ordinary bytes behind it come straight out of the buffer, as many
      // as still fit; a byte beyond them is appended one at a time, so an
      // overlong line consumes exactly the byte that makes it too long.
      text.append(reader.takeOrdinaryRun(text.room()));
    }
    byte = reader.readByte();
    if (byte == ByteReader::kEnd) return;
  }
}

std::string TextInputFile::readLine() {
  CollectedText text;
  assembleLine(text);
  return text.take();
}

std::optional<unsigned char> TextInputFile::readLineFirstByte() {
  FirstByteOfText text;
  assembleLine(text);
  return text.first();
}

std::uint64_t TextInputFile::countLinesBeginningWith(unsigned char first) {
  requireOpen();
  if (kind() != SourceKind::kDiskFile) {
    // A device hands out one byte per fetch, and 26 is data on it.
    std::uint64_t count = 0;
    while (!atEnd()) {
      if (readLineFirstByte() == first) ++count;
    }
    return count;
  }
  // On a disk file the buffer is taken whole, a block at a time. At a 26 the
  // counter stops before it, where atEnd will find it: the end of the data.
  LineStartCounter counter(first);
  if (counter.takeFrom(*reader_) == LineStartCounter::Stop::kLineTooLong) raiseRunError(errors::kIllegalFunctionCall);
  return counter.count();
}

void TextInputFile::skipSpaces(int& byte) {
  while (byte == ' ') byte = reader_->readByte();
}

std::string TextInputFile::readField() {
  requireOpen();
  int byte = reader_->readByte();
  skipSpaces(byte);
  if (byte == ByteReader::kEnd) raiseRunError(errors::kInputPastEndOfFile);

  CollectedText text;
  for (;;) {
    if (byte == kCr) {
      finishLineEnd();
      return text.take();
    }
    if (byte == ',') return text.take();
    if (byte == ' ') break;
    if (byte == kLf) {
      // A run of LFs stays in the field; one CR right after it is skipped.
      do {
        text.append(byte);
        byte = reader_->readByte();
      } while (byte == kLf);
      if (byte == kCr) byte = reader_->readByte();
      if (byte == ByteReader::kEnd) break;
      continue;
    }
    if (byte != 0) text.append(byte);
    byte = reader_->readByte();
    if (byte == ByteReader::kEnd) break;
  }

  // Ended at a space or at the end of the data: the spaces behind it go, and
  // so does a comma or a line end; any other byte begins the next read.
  byte = reader_->readByte();
  skipSpaces(byte);
  if (byte == kCr) {
    finishLineEnd();
  } else if (byte != ',' && byte != ByteReader::kEnd) {
    reader_->unreadByte();
  }
  return text.take();
}

std::int16_t fieldValue(std::string_view field) { return toInt16(parseNumber(field)); }

std::int16_t TextInputFile::readInteger() { return fieldValue(readField()); }

}  // namespace versecore
