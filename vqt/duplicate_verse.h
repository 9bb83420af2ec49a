// Whether a verse about to be added is in the file already: the same
// reference (in whichever Bible: "John 3:16" and "John 3:16 (WEB)" are one
// reference) or the same text (wrapped alike or not). `add` warns and adds
// it all the same: a verse may be meant twice, to be shown more often.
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

// The first of `verses` (each its lines, reference line last when it has
// one) that `candidate` repeats.
std::optional<Duplicate> findDuplicate(const std::vector<VerseLines>& verses, const VerseLines& candidate);

}  // namespace vqt
