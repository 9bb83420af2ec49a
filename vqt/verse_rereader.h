// VerseRereader: the text of a verse file's verses read again, once one
// reading (verse_file_reading.h) has found where each verse lies, so that no
// command holds the file. The file is opened again when the first verse is
// asked for; verses asked for in file order are then read in one forward
// walk (what lies between them is skipped), a verse's lines handed out one
// at a time as VORLIX reads them. A verse that lies before the last one read
// opens the file once more, from its first byte.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "verse_file_reading.h"

namespace versecore {
class ByteSource;
}

namespace vqt {

// Opens the same file again, from its first byte.
using Reopen = std::function<std::unique_ptr<versecore::ByteSource>()>;
// Takes one text line of a verse.
using VerseLineUse = std::function<void(const std::string& line)>;

class VerseRereader {
 public:
  explicit VerseRereader(Reopen reopen);
  ~VerseRereader();
  VerseRereader(const VerseRereader&) = delete;
  VerseRereader& operator=(const VerseRereader&) = delete;

  // Hands `use` each text line of `verse` (a verse of the reading of this
  // file), in order: the lines VORLIX prints when it picks that verse.
  void forEachLine(const VerseSpan& verse, const VerseLineUse& use);
  // The same lines, together.
  std::vector<std::string> lines(const VerseSpan& verse);

 private:
  class Slice;
  // The bytes of `verse`, the file opened (again) where needed.
  std::unique_ptr<versecore::ByteSource> sliceOf(const VerseSpan& verse);

  Reopen reopen_;
  std::unique_ptr<versecore::ByteSource> source_;
  std::uint64_t at_ = 0;  // the offset of the source's next byte
};

// Hands `use` the text lines of the verse whose bytes `verse` gives, from its
// first: the lines before its "@", read as VORLIX reads them. A read the
// file's rules refuse ends the verse there (the reading that found it met
// none, so only a file changed since can give one).
void forEachVerseLine(std::unique_ptr<versecore::ByteSource> verse, const VerseLineUse& use);
// The same lines, together.
std::vector<std::string> verseLines(std::unique_ptr<versecore::ByteSource> verse);

}  // namespace vqt
