// The installed Bibles through SWORD (the Debian modules engKJV2006eb,
// engWEB2015eb and spaRV1909eb, which .ci/run installs): exact verses for
// references as people write them, the refusals, the clean-up of what SWORD's
// plain text lets through, and the whole reference list of the shipped verse
// files in all three Bibles.
#include <gtest/gtest.h>

#include <fstream>

#include "bible_choice.h"
#include "code_page.h"
#include "host/sword/sword_verse_source.h"
#include "verse_quote.h"

namespace {

// One source serves every test: the function-local static is built on the first call and lives
// until the program ends, so each test and each case reuses the same SwordVerseSource.
vqt::SwordVerseSource& source() {
  static vqt::SwordVerseSource sword(VQT_SOURCE_LOCALE_DIR);
  return sword;
}

// The request for `bible` (an abbreviation), or none when it is not installed.
std::optional<vqt::QuoteRequest> requestFor(const std::string& bible, const std::string& language = "") {
  // chooseBible explains a failed choice through error, but the tests ignore that text; an empty
  // result only means the module is not installed, which REQUIRE_BIBLE turns into a skip.
  std::string error;
  const std::optional<vqt::BibleModule> chosen = vqt::chooseBible(source().bibles(), bible, error);
  if (!chosen) return std::nullopt;
  vqt::QuoteRequest request;
  request.bible = *chosen;
  // The flag comes from the chosen module, not from the typed abbreviation, so "kjv" and "KJV"
  // give the same request; the expected lines show its effect: KJV attributions carry no "(KJV)",
  // while WEB and RV1909 ones name their Bible.
  request.defaultBible = vqt::isDefaultBible(*chosen);
  // An empty language keeps the default; with "es_ES.UTF-8", "Psalm 23:1" in RV1909 is expected
  // back as "Salmos 23:1", so book names in the attribution follow this language.
  request.language = language;
  return request;
}

// The macro expands to a bare if statement whose GTEST_SKIP returns from the test function, so it
// must stand as a whole statement, and inside a loop one missing module ends the remaining cases
// too.
#define REQUIRE_BIBLE(request, bible)                                                         \
  if (!(request)) GTEST_SKIP() << "the SWORD module " << (bible) << " is not installed "     \
                               << "(apt-get install sword-text-kjv sword-text-web sword-text-sparv)"

// The verses as UTF-8 lines, each verse closed by "@".
std::vector<std::string> shown(const vqt::Quotes& quotes) {
  // The quoted lines are stored in the code page, so they are turned back into UTF-8 to let the
  // expectations be written as plain text; "@" closes each verse as in a verse file.
  std::vector<std::string> lines;
  for (const vqt::VerseLines& verse : quotes.verses) {
    for (const std::string& line : verse) lines.push_back(vqt::codePageToUtf8(line));
    lines.emplace_back("@");
  }
  return lines;
}

// One expected quotation: the abbreviation as typed (case is ignored, as "kjv" and "rv1909" show),
// the references, the language, and the lines with each verse's "  -- " attribution and closing
// "@".
struct TextCase {
  std::string bible;
  std::string references;
  std::string language;
  std::vector<std::string> lines;
};

// Each module is reduced to "abbreviation language"; fewer than three entries means the modules
// are not all installed, and the test skips instead of failing.
TEST(SwordSource, ListsTheInstalledBibles) {
  const std::vector<vqt::BibleModule> bibles = source().bibles();
  std::vector<std::string> abbreviations;
  for (const vqt::BibleModule& bible : bibles) abbreviations.push_back(bible.abbreviation + " " + bible.language);
  if (abbreviations.size() < 3) GTEST_SKIP() << "the three SWORD modules are not installed";
  EXPECT_NE(std::find(abbreviations.begin(), abbreviations.end(), "KJV en"), abbreviations.end());
  EXPECT_NE(std::find(abbreviations.begin(), abbreviations.end(), "RV1909 es"), abbreviations.end());
  // The listing pads the abbreviation to eight columns, then gives module, language and name, and
  // marks the default Bible with "(default)".
  EXPECT_NE(vqt::bibleListing(bibles).find("KJV     engKJV2006eb  en  King James Version (default)\n"), std::string::npos)
      << vqt::bibleListing(bibles);
}

TEST(SwordSource, ExactTextsOfReferencesAsPeopleWriteThem) {
  // A range gives one entry ("1 Cor 13:4-5" is attributed as 13:4-5), a bare chapter gives one
  // entry for the chapter, ";" starts a new reference, and "," keeps the chapter: "Ps 23:1, 3"
  // yields 23:1 and 23:3 as two entries. Lines wrap before column 80.
  const std::vector<TextCase> cases = {
      {"KJV", "Psalm 23:1", "", {"The LORD is my shepherd; I shall not want.", "  -- Psalms 23:1", "@"}},
      {"KJV",
       "jn 3:16",
       "",
       {"For God so loved the world, that he gave his only begotten Son, that whosoever",
        "believeth in him should not perish, but have everlasting life.", "  -- John 3:16", "@"}},
      {"KJV",
       "1 Cor 13:4-5",
       "",
       {"Charity suffereth long, and is kind; charity envieth not; charity vaunteth not",
        "itself, is not puffed up, Doth not behave itself unseemly, seeketh not her own,",
        "is not easily provoked, thinketh no evil;", "  -- 1 Corinthians 13:4-5", "@"}},
      {"KJV",
       "PSALMS 117",
       "",
       {"O praise the LORD, all ye nations: praise him, all ye people.",
        "For his merciful kindness is great toward us: and the truth of the LORD",
        "endureth for ever. Praise ye the LORD.", "  -- Psalms 117", "@"}},
      {"kjv",
       "1 Sam 3:10; Rev 3:20",
       "",
       {"And the LORD came, and stood, and called as at other times, Samuel, Samuel.",
        "Then Samuel answered, Speak; for thy servant heareth.", "  -- 1 Samuel 3:10", "@",
        "Behold, I stand at the door, and knock: if any man hear my voice, and open the",
        "door, I will come in to him, and will sup with him, and he with me.", "  -- Revelation 3:20", "@"}},
      {"KJV",
       "Ps 23:1, 3",
       "",
       {"The LORD is my shepherd; I shall not want.", "  -- Psalms 23:1", "@",
        "He restoreth my soul: he leadeth me in the paths of righteousness for his", "name's sake.",
        "  -- Psalms 23:3", "@"}},
      {"WEB",
       "Gen 1:1",
       "",
       {"In the beginning, God created the heavens and the earth.", "  -- Genesis 1:1 (WEB)", "@"}},
      {"web",
       "John 3:16",
       "",
       {"For God so loved the world, that he gave his only born Son, that whoever",
        "believes in him should not perish, but have eternal life.", "  -- John 3:16 (WEB)", "@"}},
      {"WEB", "Ps 23:1", "", {"Yahweh is my shepherd;", "I shall lack nothing.", "  -- Psalms 23:1 (WEB)", "@"}},
      {"WEB",
       "Rev 22:21",
       "",
       {"The grace of the Lord Jesus Christ be with all the saints. Amen.", "  -- Revelation 22:21 (WEB)", "@"}},
      {"RV1909",
       "Salmos 23:1",
       "es_ES.UTF-8",
       {"Salmo de David. JEHOVA es mi pastor; nada me faltará.", "  -- Salmos 23:1 (RV1909)", "@"}},
      {"RV1909",
       "Psalm 23:1",
       "es_ES.UTF-8",
       {"Salmo de David. JEHOVA es mi pastor; nada me faltará.", "  -- Salmos 23:1 (RV1909)", "@"}},
      {"RV1909",
       "Sal 107:1",
       "es_ES.UTF-8",
       {"ALABAD á Jehová, porque es bueno; porque para siempre es su misericordia.", "  -- Salmos 107:1 (RV1909)",
        "@"}},
      {"rv1909",
       "Salmos 42:1",
       "es_ES.UTF-8",
       {"Al Músico principal: Masquil á los hijos de Coré. COMO el ciervo brama por las",
        "corrientes de las aguas, así clama por ti, oh Dios, el alma mía.", "  -- Salmos 42:1 (RV1909)", "@"}},
      {"RV1909",
       "Éxodo 3:14",
       "es_ES.UTF-8",
       {"Y respondió Dios á Moisés: YO SOY EL QUE SOY. Y dijo: Así dirás á los hijos de",
        "Israel: YO SOY me ha enviado á vosotros.", "  -- Éxodo 3:14 (RV1909)", "@"}},
      {"RV1909",
       "Juan 3:16",
       "es",
       {"Porque de tal manera amó Dios al mundo, que ha dado á su Hijo unigénito, para",
        "que todo aquel que en él cree, no se pierda, mas tenga vida eterna.", "  -- Juan 3:16 (RV1909)", "@"}},
  };
  for (const TextCase& c : cases) {
    const std::optional<vqt::QuoteRequest> request = requestFor(c.bible, c.language);
    REQUIRE_BIBLE(request, c.bible);
    const vqt::Quotes quotes = vqt::quoteReferences(source(), *request, c.references);
    EXPECT_EQ(quotes.refusal, "") << c.references;
    EXPECT_EQ(shown(quotes), c.lines) << c.bible << " " << c.references;
  }
}

// Á has no code page 437 form, so it is shown as A, and the substitution is reported as a warning
// naming the reference and the Bible.
TEST(SwordSource, AccentedCapitalsOfRv1909AreNamedInWarnings) {
  const std::optional<vqt::QuoteRequest> request = requestFor("RV1909", "es_ES.UTF-8");
  REQUIRE_BIBLE(request, "RV1909");
  const vqt::Quotes quotes = vqt::quoteReferences(source(), *request, "Salmos 23:1");
  EXPECT_EQ(quotes.warnings, (std::vector<std::string>{"Salmos 23:1 (RV1909): not in code page 437: Á shown as A"}));
}

// A refusal leaves no verses at all, even when an earlier reference is valid ("Jn 3:16; Hezekiah
// 1:1"); a range is refused by the end that does not exist ("John 3:16-40" names 3:40).
TEST(SwordSource, Refusals) {
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"KJV", "Ps 151:1", "Psalms 151:1 is not in KJV (engKJV2006eb): its versification has no such chapter or verse"},
      {"KJV", "John 3:99", "John 3:99 is not in KJV (engKJV2006eb): its versification has no such chapter or verse"},
      {"KJV", "3 John 1:15", "3 John 1:15 is not in KJV (engKJV2006eb): its versification has no such chapter or verse"},
      {"KJV", "John 3:16-40",
       "John 3:40 is not in KJV (engKJV2006eb): its versification has no such chapter or verse"},
      {"KJV", "Revelations 3:20",
       "'Revelations 3:20': no book 'Revelations' in KJV (engKJV2006eb); did you mean Revelation or Revelation of John?"},
      {"KJV", "Jn 3:16; Hezekiah 1:1",
       "'Hezekiah 1:1': no book 'Hezekiah' in KJV (engKJV2006eb) (books are written as in \"John 3:16\", \"1 Samuel "
       "3:10\" or \"Ps 23\")"},
      {"KJV", "3:16", "'3:16' names no book (write it as in \"Psalms 23:1\")"},
      {"KJV", "John", "'John' is a whole book; give a chapter or verses (\"John 3\", \"John 3:16-18\")"},
      {"KJV", "John 3:18-16", "John 3:18-John 3:16: the range runs backwards"},
      {"WEB", "Acts 8:37", "Acts 8:37: WEB (engWEB2015eb) holds no text for it"},
      {"RV1909", "Exodo 3:14", "'Exodo 3:14': no book 'Exodo' in RV1909 (spaRV1909eb); did you mean Éxodo or Exodus?"},
  };
  for (const auto& [bible, references, refusal] : cases) {
    // Only RV1909 gets a Spanish locale, which lets its Spanish book names be read and makes the
    // suggestion for "Exodo" offer Éxodo first.
    const std::optional<vqt::QuoteRequest> request = requestFor(bible, bible == "RV1909" ? "es_ES.UTF-8" : "");
    REQUIRE_BIBLE(request, bible);
    const vqt::Quotes quotes = vqt::quoteReferences(source(), *request, references);
    EXPECT_EQ(quotes.refusal, refusal) << references;
    EXPECT_TRUE(quotes.verses.empty()) << references;
  }
}

// Every reference of the shipped verse files, in every Bible: quoted without
// a refusal, and nothing of the markup left (Strong's numbers, paragraph
// marks, a join mark), no word run into the next one ("bornSon"), no line
// over 79 columns.
TEST(SwordSource, TheShippedReferenceListIsCleanInAllThreeBibles) {
  // If the file cannot be opened, the loop reads nothing and the count check below fails rather
  // than testing an empty list.
  std::ifstream listing(std::string(VORLIX_SOURCE_DIR) + "/tools/references.txt");
  std::string references;
  int count = 0;
  for (std::string line; std::getline(listing, line);) {
    if (line.empty() || line.front() == '#') continue;
    // All references are joined with "; " into one request, so each Bible gets a single
    // quoteReferences call over the whole list.
    references += (references.empty() ? "" : "; ") + line;
    ++count;
  }
  // The same count is required of the quoted verses below, so each listed reference must yield
  // exactly one verse entry.
  ASSERT_EQ(count, 365);
  for (const std::string bible : {"KJV", "WEB", "RV1909"}) {
    const std::optional<vqt::QuoteRequest> request = requestFor(bible);
    REQUIRE_BIBLE(request, bible);
    const vqt::Quotes quotes = vqt::quoteReferences(source(), *request, references);
    ASSERT_EQ(quotes.refusal, "") << bible;
    ASSERT_EQ(quotes.verses.size(), 365u) << bible;
    for (const vqt::VerseLines& verse : quotes.verses) {
      for (const std::string& line : verse) {
        const std::string text = vqt::codePageToUtf8(line);
        // The length is measured on the code-page bytes, one byte per column; the UTF-8 text would
        // count two bytes for an accented letter.
        EXPECT_LE(line.size(), 79u) << bible << ": " << text;
        EXPECT_EQ(text.find_first_of("<>"), std::string::npos) << bible << ": " << text;
        EXPECT_EQ(text.find("\u00B6"), std::string::npos) << bible << ": " << text;
        EXPECT_EQ(text.find(vqt::kJoinMark), std::string::npos) << bible << ": " << text;
        // Starting at 1 lets attribution lines pass: in "  -- John 3:16" the two spaces sit at 0
        // and 1, and from position 1 the pair is " -", so only a doubled space inside the text
        // fails.
        EXPECT_EQ(text.find("  ", 1), std::string::npos) << bible << ": " << text;
        // A lower-case letter directly followed by an upper-case one marks words run together, as
        // in "bornSon"; the test is made on code-page bytes, where in the C locale only ASCII
        // letters count, so "LORD" and accented letters raise nothing.
        for (std::size_t at = 1; at < line.size(); ++at) {
          EXPECT_FALSE(std::islower(static_cast<unsigned char>(line[at - 1])) &&
                       std::isupper(static_cast<unsigned char>(line[at])))
              << bible << ": words run together in " << text;
        }
      }
    }
  }
}

}  // namespace
