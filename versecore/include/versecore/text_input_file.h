// TextInputFile: a file opened for sequential text input in a numbered slot,
// through which both programs read the verse file. It tells whether data is
// left, reads lines (CR ends a line, an LF directly after it belongs to the
// line end, byte 0 is dropped) and numeric fields, and counts the lines that
// begin with a given byte. InputFileTable is the
// process's table of slots 1 to 255: it turns a name into a full name or a
// device, opens it through the file system and hands out the open files.
// Every failure raises a RunError.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace versecore {

class ByteReader;
class ByteSource;
class FileSystem;
enum class SourceKind;

// The verse file.
constexpr std::string_view kVerseFileName = "VORQUOTE.VQT";
constexpr std::string_view kVerseTerminator = "@";
constexpr std::string_view kSignatureLine =
    "VORQUOTE.VQT - verse file of VORLIX, the Bible verse of the day program 1.0";
static_assert(kSignatureLine.size() == 75);
// Byte 26: ends the data of a disk file.
constexpr unsigned char kEndOfDataByte = 26;
// Line 2, the screen option: a line that begins with this word asks for the
// screen to be cleared; by convention the other files say kKeepScreenWord.
constexpr std::string_view kClearScreenWord = "CLS";
constexpr std::string_view kKeepScreenWord = "NOCLS";
// Lines 1 to 4 are the header; the first verse starts on this line.
constexpr int kHeaderLines = 4;
constexpr int kFirstVerseLine = kHeaderLines + 1;

// Whether `line` ends a verse: its first byte is the terminator, whatever
// follows it; an empty line never does.
constexpr bool isTerminatorLine(std::string_view line) {
  return !line.empty() && line.front() == kVerseTerminator.front();
}

// Whether a screen option line asks for the screen to be cleared: its first
// three bytes are "CLS", whatever follows them.
constexpr bool clearsScreen(std::string_view screenOption) { return screenOption.starts_with(kClearScreenWord); }

// Longest line or numeric field that can be read. Longer ones raise 5; 14 is
// raised only when the host refuses the memory for a text below this length.
constexpr std::size_t kMaxTextLength = 32766;

// The value readInteger gives for a numeric field of text `field` (what
// readField returned); raises 6 or 13 as readInteger does.
std::int16_t fieldValue(std::string_view field);

class TextInputFile {
 public:
  TextInputFile(std::unique_ptr<ByteSource> source, std::string fullName);
  // A disk file over `bytes` held in memory (a byte 26 ends its data), for a
  // verse file already read whole, read as the programs read it from disk.
  explicit TextInputFile(std::string bytes, std::string fullName = std::string(kVerseFileName));
  ~TextInputFile();
  TextInputFile(TextInputFile&&) noexcept;
  TextInputFile& operator=(TextInputFile&&) noexcept;

  // True when no byte of data is left; consumes nothing. Raises 5 on the
  // keyboard.
  bool atEnd();
  // The next line without its line end; raises 62 when no data is left.
  std::string readLine();
  // Reads a line exactly as readLine does (same bytes consumed, same errors
  // and limits) but keeps only its first byte; none for an empty line.
  std::optional<unsigned char> readLineFirstByte();
  // Reads to the end of the data and returns how many lines begin with
  // `first`: exactly what calling readLineFirstByte while atEnd is false
  // would count, with the same errors raised at the same bytes.
  std::uint64_t countLinesBeginningWith(unsigned char first);
  // The next numeric field as a 16-bit integer (raises 62, 5, 14, 6 or 13).
  std::int16_t readInteger();
  // The raw text of the next numeric field, with the file left where the
  // field's separator rules leave it.
  std::string readField();
  // Releases the file; further reads raise 52.
  void close();

  bool isOpen() const;
  SourceKind kind() const;
  // How many bytes of the source the reads have taken so far (dropped
  // bytes 0 and line ends included): where the next read begins.
  std::uint64_t offset() const;
  const std::string& fullName() const { return fullName_; }

 private:
  template <class Text>
  void assembleLine(Text& text);
  void finishLineEnd();
  void skipSpaces(int& byte);
  void requireOpen() const;

  // Behind a pointer so that the byte level stays inside the library.
  std::unique_ptr<ByteReader> reader_;
  std::string fullName_;
};

// Opens `name` for reading by the rules of InputFileTable::open (the name
// rules, the device table, then the file system), outside the table's slots:
// the source of the bytes, or the RunError the open raises.
std::unique_ptr<ByteSource> openForInput(std::string_view name, FileSystem& fileSystem);

class InputFileTable {
 public:
  static constexpr int kFirstSlot = 1;
  static constexpr int kLastSlot = 255;

  explicit InputFileTable(FileSystem& fileSystem);
  ~InputFileTable();
  InputFileTable(const InputFileTable&) = delete;
  InputFileTable& operator=(const InputFileTable&) = delete;

  // Opens `name` for reading as the file of `slot`; raises 52, 64, 68, 55,
  // 54, 76, 70, 75, 53, 7 or 57.
  void open(std::string_view name, int slot);
  // The open file of `slot`; raises 52 for a slot outside 1 to 255 or one
  // with no open file.
  TextInputFile& file(int slot);
  // Closes every open file and frees its slot; never raises.
  void closeAll() noexcept;

 private:
  FileSystem& fileSystem_;
  std::array<std::unique_ptr<TextInputFile>, kLastSlot + 1> slots_;
};

}  // namespace versecore
