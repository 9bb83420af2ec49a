// The book names nearest to one written wrongly ("Revelations" is nearest to
// "Revelation"), for the message that refuses a reference naming no book.
// Nearness is the edit distance between the words (characters, not bytes;
// case ignored), measured against the whole name and against its start as
// long as the word written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vqt {

inline constexpr std::size_t kSuggestedBooks = 3;

// The book part of a reference piece: "Revelations" of "Revelations 3:20",
// "1 Sam" of "1 Sam 3:1".
std::string writtenBook(std::string_view piece);

// At most `count` names of `names`, nearest first, each at most a few edits
// away (none when nothing is near); a name is listed once.
std::vector<std::string> nearestBooks(std::string_view written, const std::vector<std::string>& names,
                                      std::size_t count = kSuggestedBooks);

}  // namespace vqt
