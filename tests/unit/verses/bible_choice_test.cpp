// Choosing the Bible (--bible NAME or the default) and listing the installed
// ones; the user's language from the environment; book suggestions; how a
// passage is written in the reference line.
#include <gtest/gtest.h>

#include <map>

#include "bible_choice.h"
#include "book_suggestions.h"
#include "fake_verse_source.h"
#include "passage_reference.h"
#include "user_language.h"

namespace {

using testsupport::bible;

// Three modules given as abbreviation, module name, language and description, in the order the
// listing shows them; that order also decides the order of names in the refusal messages, and
// index 2 (RV1909) serves as a Bible that is not the default.
const std::vector<vqt::BibleModule> kInstalled = {
    bible("KJV", "engKJV2006eb", "en", "King James Version"),
    bible("WEB", "engWEB2015eb", "en", "World English Bible with Deuterocanon"),
    bible("RV1909", "spaRV1909eb", "es", "Reina Valera 1909"),
};

// Each pair is a requested name and the module name it must resolve to: a match on either the
// abbreviation or the module name counts, with case ignored, so "ENGWEB2015EB" finds engWEB2015eb
// and "rv1909" finds spaRV1909eb.
TEST(BibleChoice, ANameOrAnAbbreviationInAnyCase) {
  for (const auto& [wanted, name] : std::vector<std::pair<std::string, std::string>>{
           {"KJV", "engKJV2006eb"}, {"kjv", "engKJV2006eb"}, {"rv1909", "spaRV1909eb"},
           {"ENGWEB2015EB", "engWEB2015eb"}, {"spaRV1909eb", "spaRV1909eb"}}) {
    std::string error;
    const auto chosen = vqt::chooseBible(kInstalled, wanted, error);
    // ASSERT_TRUE leaves the whole test on a failure, so later pairs go unchecked; the message
    // carries the requested name and the error text.
    ASSERT_TRUE(chosen) << wanted << ": " << error;
    EXPECT_EQ(chosen->name, name) << wanted;
  }
}

TEST(BibleChoice, TheDefaultIsTheKingJamesVersion) {
  std::string error;
  // std::nullopt means no --bible was given, and chooseBible must then pick engKJV2006eb from the
  // list.
  const auto chosen = vqt::chooseBible(kInstalled, std::nullopt, error);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->name, "engKJV2006eb");
  EXPECT_TRUE(vqt::isDefaultBible(*chosen));
  EXPECT_FALSE(vqt::isDefaultBible(kInstalled[2]));
}

TEST(BibleChoice, AModuleNameWinsOverAnotherModulesAbbreviation) {
  // "kjv" matches the first module by abbreviation and the second by module name ("KJV");
  // expecting description "b" shows that a module-name match is chosen over an abbreviation match
  // that comes earlier in the list.
  const std::vector<vqt::BibleModule> installed = {bible("KJV", "engKJV2006eb", "en", "a"), bible("KJVA", "KJV", "en", "b")};
  std::string error;
  EXPECT_EQ(vqt::chooseBible(installed, std::string("kjv"), error)->description, "b");
}

TEST(BibleChoice, RefusalsNameTheInstalledBibles) {
  std::string error;
  EXPECT_FALSE(vqt::chooseBible(kInstalled, std::string("NIV"), error));
  // An unknown name lists every installed Bible as "ABBR (module)" in installed order, then refers
  // to the 'vqt bibles' listing.
  EXPECT_EQ(error, "no installed Bible is called 'NIV'; installed: KJV (engKJV2006eb), WEB (engWEB2015eb), "
                   "RV1909 (spaRV1909eb) (see 'vqt bibles')");
  // With KJV missing, only a substring is checked, so anything after "RV1909" in the message may
  // vary.
  EXPECT_FALSE(vqt::chooseBible({kInstalled[1], kInstalled[2]}, std::nullopt, error));
  EXPECT_NE(error.find("the default Bible, KJV, is not installed; choose one with --bible: WEB (engWEB2015eb), RV1909"),
            std::string::npos)
      << error;
  // An empty list gets its own message rather than the default-missing one.
  EXPECT_FALSE(vqt::chooseBible({}, std::nullopt, error));
  EXPECT_NE(error.find("no Bible is installed"), std::string::npos) << error;
}

TEST(BibleChoice, TheListingHasColumnsAndMarksTheDefault) {
  // Columns are padded to the widest entry plus two blanks: abbreviations to 6 ("RV1909") + 2 = 8
  // characters, module names to 12 ("engKJV2006eb") + 2 = 14, so "spaRV1909eb" gets three blanks;
  // only the default row gains " (default)", and each row ends in a newline.
  EXPECT_EQ(vqt::bibleListing(kInstalled),
            "KJV     engKJV2006eb  en  King James Version (default)\n"
            "WEB     engWEB2015eb  en  World English Bible with Deuterocanon\n"
            "RV1909  spaRV1909eb   es  Reina Valera 1909\n");
  // No Bibles give an empty string, with no header line.
  EXPECT_EQ(vqt::bibleListing({}), "");
}

TEST(UserLanguage, TheFirstOfLcAllLcMessagesAndLangThatIsSet) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::string language;
  };
  // LC_ALL wins when set; an empty LC_ALL counts as unset, so LC_MESSAGES is used; LANG alone is
  // taken; LC_CTYPE is not consulted, so that case yields "".
  for (const Case& c : std::vector<Case>{
           {{{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "es_ES.UTF-8"},
           {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "de_DE"},
           {{{"LANG", "pt_BR.UTF-8"}}, "pt_BR.UTF-8"},
           {{{"LC_CTYPE", "es_ES.UTF-8"}}, ""},
       }) {
    // userLanguage reads variables only through this function, so each case's map decides; an
    // absent name gives nullptr, as getenv does, and the returned pointer stays valid while c is
    // alive.
    const auto lookup = [&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(vqt::userLanguage(lookup), c.language);
  }
}

TEST(BookSuggestions, TheBookPartOfAPiece) {
  // writtenBook keeps the text before the chapter and verse numbers: a leading number ("1 Sam")
  // and several words ("Song of Songs") stay in the book, and blanks around it are trimmed, so "
  // Jhn  3 : 16 " gives "Jhn".
  EXPECT_EQ(vqt::writtenBook("Revelations 3:20"), "Revelations");
  EXPECT_EQ(vqt::writtenBook("1 Sam 3:1"), "1 Sam");
  EXPECT_EQ(vqt::writtenBook("Song of Songs 2"), "Song of Songs");
  EXPECT_EQ(vqt::writtenBook("  Jhn  3 : 16 "), "Jhn");
}

TEST(BookSuggestions, TheNearestNamesFirst) {
  // English and Spanish names are mixed, some with accents, so matching is checked across both.
  const std::vector<std::string> names = {"Genesis", "Exodus",  "Revelation", "Revelation of John", "Romans",
                                          "John",    "1 John",  "Jonah",      "Joel",               "Judges",
                                          "Éxodo",   "Génesis", "Salmos",     "Psalms"};
  // Suggestions come closest first: "Revelations" yields both Revelation names and nothing else
  // from the list.
  EXPECT_EQ(vqt::nearestBooks("Revelations", names), (std::vector<std::string>{"Revelation", "Revelation of John"}));
  // A lower-case, unaccented "exodo" must put the accented Spanish name ahead of "Exodus".
  EXPECT_EQ(vqt::nearestBooks("exodo", names), (std::vector<std::string>{"Éxodo", "Exodus"}));
  EXPECT_EQ(vqt::nearestBooks("Jhn", names).front(), "John");
  // Case is ignored: "PSALM" finds only "Psalms", not "Salmos".
  EXPECT_EQ(vqt::nearestBooks("PSALM", names), (std::vector<std::string>{"Psalms"}));
  // A name close to nothing yields an empty list.
  EXPECT_TRUE(vqt::nearestBooks("Hezekiah", names).empty());
  // A short prefix near many names is still cut to at most kSuggestedBooks entries.
  EXPECT_LE(vqt::nearestBooks("Jo", names).size(), vqt::kSuggestedBooks);
}

// Sets every field in turn; an empty lastBook means the range ends in the same book.
vqt::Passage passage(const std::string& book, int chapter, int first, int lastChapter, int last, bool whole = false,
                     const std::string& lastBook = "") {
  vqt::Passage p;
  p.book = book;
  p.chapter = chapter;
  p.firstVerse = first;
  p.lastChapter = lastChapter;
  p.lastVerse = last;
  p.wholeChapter = whole;
  p.lastBook = lastBook;
  return p;
}

TEST(PassageReference, VersesRangesAndChapters) {
  // Equal start and end collapse to one verse; a range inside one chapter writes only the last
  // verse ("16-18"); a range across chapters writes the end chapter too ("1:1-2:3").
  EXPECT_EQ(vqt::passageReference(passage("John", 3, 16, 3, 16)), "John 3:16");
  EXPECT_EQ(vqt::passageReference(passage("John", 3, 16, 3, 18)), "John 3:16-18");
  EXPECT_EQ(vqt::passageReference(passage("Genesis", 1, 1, 2, 3)), "Genesis 1:1-2:3");
  // wholeChapter writes only the chapter number, whatever the verse fields hold.
  EXPECT_EQ(vqt::passageReference(passage("Psalms", 23, 1, 23, 6, true)), "Psalms 23");
  // A lastBook writes the full end reference, book included, even though the end chapter (1) is
  // below the start (150).
  EXPECT_EQ(vqt::passageReference(passage("Psalms", 150, 6, 1, 1, false, "Proverbs")), "Psalms 150:6-Proverbs 1:1");
  // shownReference adds the abbreviation in parentheses; an empty one leaves the plain reference.
  EXPECT_EQ(vqt::shownReference(passage("Salmos", 23, 1, 23, 1), "RV1909"), "Salmos 23:1 (RV1909)");
  EXPECT_EQ(vqt::shownReference(passage("1 Samuel", 3, 10, 3, 10), ""), "1 Samuel 3:10");
}

}  // namespace
