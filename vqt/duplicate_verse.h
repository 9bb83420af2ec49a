// Whether a verse about to be added is in the file already: the same
// reference (in whichever Bible: "John 3:16" and "John 3:16 (WEB)" are one
// reference) or the same text (wrapped alike or not). `add` warns and adds
// it all the same: a verse may be meant twice, to be shown more often.
// The file's verses are offered one at a time, as they are read again, so
// that none of them needs to be held.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "verse_build.h"

namespace vqt {

struct Duplicate {
  int verse = 0;             // its number in the file, from 1
  bool sameReference = false;  // else the same text
};

class DuplicateSearch {
 public:
  // `added`: the verses to be added, each its lines, reference line last
  // when it has one.
  explicit DuplicateSearch(const std::vector<VerseLines>& added);
  // Offers the file's verse `number` (from 1, in rising order).
  void offer(int number, const VerseLines& held);
  // Whether an added verse has no duplicate yet: offering more may find one.
  bool searching() const;
  // The first verse each added verse repeats: of those offered, else of the
  // added ones before it (numbered after the file's `heldCount` verses).
  std::vector<std::optional<Duplicate>> found(int heldCount) const;

 private:
  struct Parts {
    std::string reference;  // without the Bible's abbreviation; empty when none
    std::string text;       // the text lines joined by single blanks
  };
  static Parts partsOf(const VerseLines& verse);
  static std::optional<Duplicate> repeats(const Parts& held, int number, const Parts& candidate);

  std::vector<Parts> added_;
  std::vector<std::optional<Duplicate>> found_;
};

}  // namespace vqt
