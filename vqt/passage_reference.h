// How vqt writes a passage in the reference line of a verse ("John 3:16",
// "John 3:16-18", "Psalms 23", "Genesis 1:1-2:3"), in the book names of the
// lookup's language, with the Bible's abbreviation after it when the verse
// is not from the default Bible ("Salmos 23:1 (RV1909)").
#pragma once

#include <string>
#include <string_view>

#include "verse_source.h"

namespace vqt {

std::string passageReference(const Passage& passage);

// The reference as the reference line shows it: `abbreviation` in brackets
// after it unless it is empty.
std::string shownReference(const Passage& passage, std::string_view abbreviation);

}  // namespace vqt
