#include "duplicate_verse.h"

namespace vqt {
namespace {

struct Parts {
  std::string reference;  // without the Bible's abbreviation; empty when none
  std::string text;       // the text lines joined by single blanks
};

Parts partsOf(const VerseLines& verse) {
  Parts parts;
  std::size_t textLines = verse.size();
  if (!verse.empty() && verse.back().starts_with(kReferencePrefix)) {
    parts.reference = verse.back().substr(kReferencePrefix.size());
    // "Salmos 23:1 (RV1909)": the reference is "Salmos 23:1".
    const std::size_t open = parts.reference.rfind(" (");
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

}  // namespace

std::optional<Duplicate> findDuplicate(const std::vector<VerseLines>& verses, const VerseLines& candidate) {
  const Parts wanted = partsOf(candidate);
  for (std::size_t k = 0; k < verses.size(); ++k) {
    const Parts held = partsOf(verses[k]);
    const bool sameReference = !wanted.reference.empty() && held.reference == wanted.reference;
    if (sameReference || (!wanted.text.empty() && held.text == wanted.text)) {
      return Duplicate{static_cast<int>(k) + 1, sameReference};
    }
  }
  return std::nullopt;
}

}  // namespace vqt
