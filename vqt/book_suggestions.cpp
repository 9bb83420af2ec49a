/*
 * Suggests book names near a mistyped one. writtenBook cuts the book part from a reference piece
 * by dropping trailing words without a letter. nearestBooks folds the written word and each name
 * to lower-case code points. It scores each name by edit distance, taken against the whole name
 * and against the name's prefix of the same length (that score plus one). Names within a
 * length-based limit are returned nearest first.
 */
#include "book_suggestions.h"

#include <algorithm>
#include <cctype>

#include "unicode_form.h"

namespace vqt {
namespace {

// The code points of `text` in lower case (ASCII and Latin-1 letters; others
// kept).
std::u32string folded(std::string_view text) {
  std::u32string out;
  for (std::size_t at = 0; at < text.size();) {
    const CodePoint point = codePointAt(text, at);
    at += point.length;
    char32_t value = point.value;
    if (value < 0x80) value = static_cast<char32_t>(std::tolower(static_cast<int>(value)));
    // Latin-1 capitals 0xC0–0xDE become lower case by adding 0x20. 0xD7, the multiplication sign,
    // is skipped.
    if (value >= 0xC0 && value <= 0xDE && value != 0xD7) value += 0x20;
    out += value;
  }
  return out;
}

// Levenshtein distance kept in a single row; diagonal holds the previous row's value at j-1. "abc"
// against "abd" gives 1.
std::size_t editDistance(const std::u32string& a, const std::u32string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string writtenBook(std::string_view piece) {
  // The words before the chapter: trailing words without a letter go ("3:20",
  // "23", ":"), a first one stays ("1 Sam").
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < piece.size();) {
    const std::size_t start = piece.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    // When no blank follows, find returns npos and min clamps the end to the piece's size.
    const std::size_t end = std::min(piece.find(' ', start), piece.size());
    words.push_back(piece.substr(start, end - start));
    at = end;
  }
  const auto hasLetter = [](std::string_view word) {
    return std::any_of(word.begin(), word.end(), [](char c) {
      return std::isalpha(static_cast<unsigned char>(c)) != 0 || static_cast<unsigned char>(c) >= 0x80;
    });
  };
  while (words.size() > 1 && !hasLetter(words.back())) words.pop_back();
  std::string book;
  for (std::string_view word : words) book += (book.empty() ? "" : " ") + std::string(word);
  return book;
}

std::vector<std::string> nearestBooks(std::string_view written, const std::vector<std::string>& names,
                                      std::size_t count) {
  const std::u32string word = folded(written);
  // Near enough: a third of the word's letters, at least two edits.
  const std::size_t limit = std::max<std::size_t>(2, word.size() / 3);
  std::vector<std::pair<std::size_t, std::string>> ranked;
  for (const std::string& name : names) {
    const std::u32string candidate = folded(name);
    std::size_t distance = editDistance(word, candidate);
    // "Rev" against "Revelation": the whole name is 7 edits away, but the prefix "Rev" scores 0 +
    // 1 = 1.
    if (candidate.size() > word.size()) distance = std::min(distance, editDistance(word, candidate.substr(0, word.size())) + 1);
    if (distance > limit) continue;
    // A name repeated in names is ranked once, at its first distance.
    const bool listed = std::any_of(ranked.begin(), ranked.end(), [&](const auto& entry) { return entry.second == name; });
    if (!listed) ranked.emplace_back(distance, name);
  }
  // Stable, so names at equal distance keep their order in names.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> nearest;
  for (std::size_t k = 0; k < ranked.size() && k < count; ++k) nearest.push_back(ranked[k].second);
  return nearest;
}

}  // namespace vqt
