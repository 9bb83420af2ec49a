// The clean-up of a module's plain text: what SWORD's plain filter leaves
// behind (Strong's numbers, paragraph marks, words run together where a note
// or a word element ended), line breaks, blanks; and verses of a range joined.
#include <gtest/gtest.h>

#include "passage_text.h"

namespace {

// A std::string copy of kJoinMark, so the cases can build inputs with + next to string literals.
const std::string kMark(vqt::kJoinMark);

// One clean-up case: what describes it and becomes its test name, plain is the filter's text,
// lines the expected result.
struct CleanupCase {
  const char* what;
  std::string plain;
  std::vector<std::string> lines;
};

// A case shows as its description in test names and failures (not as the
// bytes of the struct, which hold addresses and change from build to build).
void PrintTo(const CleanupCase& c, std::ostream* out) { *out << c.what; }

class Cleanup : public testing::TestWithParam<CleanupCase> {};

// readableLines turns one block of plain text into the lines a reader sees, one string per kept
// line.
TEST_P(Cleanup, GivesTheTextAReaderSees) { EXPECT_EQ(vqt::readableLines(GetParam().plain), GetParam().lines); }

// The join mark becomes one blank between words but none before punctuation, after a blank or
// after an opening quote; Strong's numbers in angle brackets are removed along with the extra
// blank, while other bracketed text stays; lines are trimmed, blank runs collapsed, and empty
// lines dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cleanup,
    testing::Values(
        CleanupCase{"a note between two words", "In the beginning, God" + kMark + "created the heavens",
                    {"In the beginning, God created the heavens"}},
        CleanupCase{"a note before punctuation", "the water" + kMark + ", and", {"the water, and"}},
        CleanupCase{"a note after a blank", "his only born " + kMark + "Son", {"his only born Son"}},
        CleanupCase{"two word elements touching", "siempre" + kMark + "es" + kMark + "su", {"siempre es su"}},
        CleanupCase{"a mark before an accented letter", "para" + kMark + "\xC3\xA9l", {"para \xC3\xA9l"}},
        CleanupCase{"a mark before an opening quote", "said," + kMark + "\xE2\x80\x9C" "Blessed", {"said, \xE2\x80\x9C"
                                                                                         "Blessed"}},
        CleanupCase{"a mark after an opening quote", "\xE2\x80\x9C" + kMark + "Blessed", {"\xE2\x80\x9C" "Blessed"}},
        CleanupCase{"Strong's number left by the filter", "Masquil <H7919> \xC3\xA1 los hijos",
                    {"Masquil \xC3\xA1 los hijos"}},
        CleanupCase{"a Greek number with a suffix", "word<G1234a> next", {"word next"}},
        CleanupCase{"a paragraph mark", "\xC2\xB6 For God so loved", {"For God so loved"}},
        CleanupCase{"a paragraph mark inside", "end. \xC2\xB6 And then", {"end. And then"}},
        CleanupCase{"poetry lines kept, blanks tidied", " \xE2\x80\x9C" "Blessed are the poor in spirit, \n for theirs is.   \n",
                    {"\xE2\x80\x9C" "Blessed are the poor in spirit,", "for theirs is."}},
        CleanupCase{"empty lines go", "\n\nA\n\n\nB\n", {"A", "B"}},
        CleanupCase{"tabs and no-break spaces are blanks", "a\t\tb\xC2\xA0\xC2\xA0" "c", {"a b c"}},
        CleanupCase{"nothing but blanks and marks", " \n " + kMark + " \n", {}},
        CleanupCase{"angle brackets that are no Strong's number stay", "a <b> c", {"a <b> c"}}),
    [](const testing::TestParamInfo<CleanupCase>& info) {
      std::string name;
      // gtest accepts only letters, digits and underscores in names, so every other character
      // becomes '_'; the cast to unsigned char keeps std::isalnum defined for bytes above 127.
      for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// Builds a Passage with only its verses set, each as a reference and its text.
vqt::Passage passageOf(const std::vector<std::pair<std::string, std::string>>& verses) {
  vqt::Passage passage;
  for (const auto& [reference, text] : verses) passage.verses.push_back({reference, text});
  return passage;
}

TEST(PassageText, VersesOfProseJoinOnOneLine) {
  // Prose verses are joined with one blank on one line, and no verse counts as empty.
  const vqt::PassageText text = vqt::passageText(passageOf({{"John 3:16", "For God so loved"}, {"John 3:17", "For God sent"}}));
  EXPECT_EQ(text.lines, (std::vector<std::string>{"For God so loved For God sent"}));
  EXPECT_TRUE(text.emptyVerses.empty());
}

// A verse ending in a line break makes the next verse start a new line; the blank before the break
// is trimmed.
TEST(PassageText, AVerseEndingInALineBreakStartsTheNextOnANewLine) {
  const vqt::PassageText text = vqt::passageText(
      passageOf({{"Ps 23:1", "Yahweh is my shepherd;\nI shall lack nothing. \n"}, {"Ps 23:2", "He makes me lie down\n"}}));
  EXPECT_EQ(text.lines, (std::vector<std::string>{"Yahweh is my shepherd;", "I shall lack nothing.", "He makes me lie down"}));
}

TEST(PassageText, VersesWithoutTextAreNamedAndLeftOut) {
  // A verse with empty text is listed by reference in emptyVerses, and its neighbours are joined
  // as if adjacent.
  const vqt::PassageText text =
      vqt::passageText(passageOf({{"Acts 8:36", "See, here is water."}, {"Acts 8:37", ""}, {"Acts 8:38", "He commanded"}}));
  EXPECT_EQ(text.lines, (std::vector<std::string>{"See, here is water. He commanded"}));
  EXPECT_EQ(text.emptyVerses, (std::vector<std::string>{"Acts 8:37"}));
}

TEST(PassageText, APassageWithNoTextHasNoLines) {
  // Text made only of blanks and a line break counts as empty too, leaving no lines at all.
  const vqt::PassageText text = vqt::passageText(passageOf({{"Acts 8:37", " \n"}}));
  EXPECT_TRUE(text.lines.empty());
  EXPECT_EQ(text.emptyVerses, (std::vector<std::string>{"Acts 8:37"}));
}

}  // namespace
