/*
 * Writes a passage reference from the widest span down: another book, then another chapter, then a
 * verse range, then a single verse. A whole chapter stops at "Book N".
 */
#include "passage_reference.h"

namespace vqt {

std::string passageReference(const Passage& passage) {
  const std::string chapter = std::to_string(passage.chapter);
  std::string text = passage.book + " " + chapter;
  if (passage.wholeChapter) return text;
  text += ":" + std::to_string(passage.firstVerse);
  // A non-empty `lastBook` means the passage crosses books, so the end is written in full:
  // "Genesis 50:26-Exodus 1:2".
  if (!passage.lastBook.empty()) {
    return text + "-" + passage.lastBook + " " + std::to_string(passage.lastChapter) + ":" +
           std::to_string(passage.lastVerse);
  }
  // Same book, later chapter: "Genesis 1:1-2:3".
  if (passage.lastChapter != passage.chapter) {
    return text + "-" + std::to_string(passage.lastChapter) + ":" + std::to_string(passage.lastVerse);
  }
  // Same chapter: verses 16 to 18 give "John 3:16-18", and a single verse stays "John 3:16".
  if (passage.lastVerse != passage.firstVerse) return text + "-" + std::to_string(passage.lastVerse);
  return text;
}

std::string shownReference(const Passage& passage, std::string_view abbreviation) {
  std::string text = passageReference(passage);
  if (!abbreviation.empty()) text += " (" + std::string(abbreviation) + ")";
  return text;
}

}  // namespace vqt
