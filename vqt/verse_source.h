// VerseSource: where `add` and `new` take the text of a verse from, the
// installed Bibles (SWORD modules in the real program, a table in the
// tests). It lists the Bibles and looks up references as people write them
// ("Psalm 23", "jn 3:16-18; 1 Cor 13:4"), in the book names of a language
// and always in English. It answers in facts, never in messages: the
// wording of a refusal, the clean-up of the text and its conversion to the
// code page are the caller's (verse_quote.h).
//
// Texts are UTF-8. A verse's text is the module's plain text, line breaks
// included, in which kJoinMark stands where the markup held something the
// plain text drops (a note, the end of one word element before the next):
// the clean-up turns it into a blank between two words and into nothing
// elsewhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vqt {

// U+E000, a private-use character, which no module's text uses.
inline constexpr std::string_view kJoinMark = "\xEE\x80\x80";

struct BibleModule {
  std::string name;          // "engKJV2006eb"
  std::string abbreviation;  // "KJV" (the name when the module gives none)
  std::string language;      // "en"
  std::string description;   // "King James Version"
};

struct SourceVerse {
  std::string reference;  // "Acts 8:37", for messages
  std::string text;       // empty when the module holds no text there
};

// One passage of a lookup: a verse, a range or a whole chapter, which
// becomes one verse of the verse file.
struct Passage {
  std::string book;  // in the lookup's language ("Salmos", "1 Samuel")
  int chapter = 0;
  int firstVerse = 0;
  int lastChapter = 0;
  int lastVerse = 0;
  std::string lastBook;  // the book of the last verse, when the range leaves `book`
  bool wholeChapter = false;
  std::vector<SourceVerse> verses;
};

enum class LookupFault {
  kNone,
  kUnknownBook,  // `piece` names no book of the module's versification
  kNoBook,       // `piece` holds no book name at all ("23:1")
  kOutOfRange,   // `piece` is a chapter or verse the module's versification has not
  kBackwards,    // `piece` is a range whose end comes before its start
  kWholeBook,    // `piece` names a whole book of several chapters
};

struct Lookup {
  std::vector<Passage> passages;
  LookupFault fault = LookupFault::kNone;
  std::string piece;                    // the part at fault: "Revelations 3:20", "Psalms 151:1"
  std::vector<std::string> bookNames;   // kUnknownBook: the books to suggest from
};

class VerseSource {
 public:
  virtual ~VerseSource() = default;
  // The installed Bibles, in the order of their names.
  virtual std::vector<BibleModule> bibles() = 0;
  // The passages that `references` names in the Bible `module` (a name from
  // bibles()); book names are read and written in `language` (a locale name
  // such as "es" or "pt_BR"; empty, or one with no book names, for English).
  virtual Lookup lookUp(const std::string& module, std::string_view references, const std::string& language) = 0;
};

}  // namespace vqt
