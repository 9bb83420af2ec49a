/*
 * Reduces each verse to its reference and its text with the blanks normalised, so that a reference
 * or a wording can be compared with a single string test. The constructor reduces the verses to be
 * added once. offer reduces each file verse in turn and records, for each added verse still
 * unmatched, the first file verse that repeats it. found then compares the still unmatched ones
 * with the added verses before them.
 */
#include "duplicate_verse.h"

#include <algorithm>

namespace vqt {

// Takes the last line as the reference only when it starts with the prefix. Runs of blanks and
// tabs within and across the text lines collapse to one blank, and leading and trailing blanks go,
// so "In the  beginning" and "\tGod" give "In the beginning God".
DuplicateSearch::Parts DuplicateSearch::partsOf(const VerseLines& verse) {
  Parts parts;
  std::size_t textLines = verse.size();
  if (!verse.empty() && verse.back().starts_with(kReferencePrefix)) {
    parts.reference = verse.back().substr(kReferencePrefix.size());
    // "Salmos 23:1 (RV1909)": the reference is "Salmos 23:1".
    const std::size_t open = parts.reference.rfind(" (");
    // Cut only when the text also ends in ")"; "John 3:16" is left as it is.
    if (open != std::string::npos && parts.reference.ends_with(")")) parts.reference.resize(open);
    --textLines;
  }
  for (std::size_t k = 0; k < textLines; ++k) {
    for (char c : verse[k]) {
      const bool blank = c == ' ' || c == '\t';
      if (blank && (parts.text.empty() || parts.text.back() == ' ')) continue;
      parts.text += blank ? ' ' : c;
    }
    if (!parts.text.empty() && parts.text.back() != ' ') parts.text += ' ';
  }
  while (!parts.text.empty() && parts.text.back() == ' ') parts.text.pop_back();
  return parts;
}

std::optional<Duplicate> DuplicateSearch::repeats(const Parts& held, int number, const Parts& candidate) {
  // An empty candidate reference or text never matches, so two verses without a reference do not
  // count as repeats. A reference match is reported ahead of a text match.
  const bool sameReference = !candidate.reference.empty() && held.reference == candidate.reference;
  if (sameReference || (!candidate.text.empty() && held.text == candidate.text)) return Duplicate{number, sameReference};
  return std::nullopt;
}

DuplicateSearch::DuplicateSearch(const std::vector<VerseLines>& added) : found_(added.size()) {
  for (const VerseLines& verse : added) added_.push_back(partsOf(verse));
}

void DuplicateSearch::offer(int number, const VerseLines& held) {
  const Parts parts = partsOf(held);
  for (std::size_t j = 0; j < added_.size(); ++j) {
    // Only an unmatched verse is tested, so the first, lowest-numbered repeat is kept.
    if (!found_[j]) found_[j] = repeats(parts, number, added_[j]);
  }
}

bool DuplicateSearch::searching() const {
  // False when nothing is added, so a caller can stop offering.
  return std::any_of(found_.begin(), found_.end(), [](const std::optional<Duplicate>& d) { return !d; });
}

std::vector<std::optional<Duplicate>> DuplicateSearch::found(int heldCount) const {
  std::vector<std::optional<Duplicate>> found = found_;
  for (std::size_t j = 0; j < added_.size(); ++j) {
    // Works on a copy, so found_ is unchanged. With heldCount 5, added verse 0 is reported as
    // verse 6.
    for (std::size_t i = 0; i < j && !found[j]; ++i) found[j] = repeats(added_[i], heldCount + static_cast<int>(i) + 1, added_[j]);
  }
  return found;
}

}  // namespace vqt
