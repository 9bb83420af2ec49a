// References quoted from a (fake) verse source: the verse's lines in code
// page 437 with the reference line, every refusal worded with the reference
// and the Bible, transliteration warnings, untranslatable text refused
// unless forced.
#include <gtest/gtest.h>

#include "fake_verse_source.h"
#include "verse_quote.h"

namespace {

using testsupport::FakeVerseSource;
using vqt::LookupFault;

vqt::QuoteRequest kjvRequest() {
  // Only the Bible is set; the reference lines quoted with this request carry no abbreviation,
  // unlike those from rvRequest, which sets defaultBible to false.
  vqt::QuoteRequest request;
  request.bible = testsupport::bible("KJV", "engKJV2006eb", "en", "King James Version");
  return request;
}

vqt::QuoteRequest rvRequest() {
  vqt::QuoteRequest request;
  request.bible = testsupport::bible("RV1909", "spaRV1909eb", "es", "Reina Valera 1909");
  request.defaultBible = false;
  // The language is handed on to the verse source, which the fake records in languagesAsked.
  request.language = "es_ES.UTF-8";
  return request;
}

TEST(VerseQuote, AVerseIsWrappedAndEndsWithItsReferenceLine) {
  FakeVerseSource source;
  // answers is keyed first by module name, then by the reference text that quoteReferences passes
  // on.
  source.answers["engKJV2006eb"]["Jn 3:16"] = FakeVerseSource::verse(
      "John", 3, 16,
      "\xC2\xB6 For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should "
      "not perish, but have everlasting life.");
  const vqt::Quotes quotes = vqt::quoteReferences(source, kjvRequest(), "Jn 3:16");
  ASSERT_EQ(quotes.refusal, "");
  ASSERT_EQ(quotes.verses.size(), 1u);
  // Lines wrap at word ends within 79 columns: the first line is 78 characters, and adding "
  // believeth" would make 88, so it breaks there; the paragraph mark is gone and the reference
  // line is indented by two blanks and "-- ".
  EXPECT_EQ(quotes.verses[0], (vqt::VerseLines{
                                  "For God so loved the world, that he gave his only begotten Son, that whosoever",
                                  "believeth in him should not perish, but have everlasting life.",
                                  "  -- John 3:16",
                              }));
  EXPECT_TRUE(quotes.warnings.empty());
}

TEST(VerseQuote, AnotherBibleIsNamedInTheReferenceLineAndTheLanguageIsPassedOn) {
  FakeVerseSource source;
  source.answers["spaRV1909eb"]["Sal 23:1"] =
      FakeVerseSource::verse("Salmos", 23, 1, "Salmo de David. JEHOV\xC3\x81 es mi pastor; nada me faltar\xC3\xA1.");
  const vqt::Quotes quotes = vqt::quoteReferences(source, rvRequest(), "Sal 23:1");
  ASSERT_EQ(quotes.refusal, "");
  // "Á" has no code page 437 form: shown as "A" and named; "á" is byte 0xA0.
  EXPECT_EQ(quotes.verses[0],
            (vqt::VerseLines{"Salmo de David. JEHOVA es mi pastor; nada me faltar\xA0.", "  -- Salmos 23:1 (RV1909)"}));
  // The warning starts with the shown reference, abbreviation included, then names the character
  // and its substitute.
  EXPECT_EQ(quotes.warnings, (std::vector<std::string>{"Salmos 23:1 (RV1909): not in code page 437: \xC3\x81 shown as A"}));
  // One lookup was made, so one language was recorded.
  EXPECT_EQ(source.languagesAsked, (std::vector<std::string>{"es_ES.UTF-8"}));
}

TEST(VerseQuote, DecomposedLettersAreComposedFirstAndQuotesNeedNoWarning) {
  FakeVerseSource source;
  // "e" + combining acute, and typographic quotes.
  source.answers["engKJV2006eb"]["x"] =
      FakeVerseSource::verse("John", 1, 1, "caf" "e\xCC\x81 \xE2\x80\x9Cname\xE2\x80\x99s\xE2\x80\x9D");
  const vqt::Quotes quotes = vqt::quoteReferences(source, kjvRequest(), "x");
  ASSERT_EQ(quotes.refusal, "");
  // The decomposed pair is composed before conversion, so it becomes the single byte 0x82;
  // typographic quotes and the apostrophe turn into plain ASCII ones without a warning.
  EXPECT_EQ(quotes.verses[0][0], "caf\x82 \"name's\"");
  EXPECT_TRUE(quotes.warnings.empty());
}

TEST(VerseQuote, PoetryKeepsItsLinesEachWrapped) {
  FakeVerseSource source;
  const std::string longLine(50, 'a');
  // Each 50-character word fits alone, but 50 + 1 + 50 = 101 exceeds 79, so they take one line
  // each; the text's own line break keeps "second line" separate, and the trailing break adds no
  // empty line.
  source.answers["engKJV2006eb"]["p"] =
      FakeVerseSource::verse("Psalms", 1, 1, longLine + " " + longLine + "\nsecond line\n");
  const vqt::Quotes quotes = vqt::quoteReferences(source, kjvRequest(), "p");
  EXPECT_EQ(quotes.verses[0], (vqt::VerseLines{longLine, longLine, "second line", "  -- Psalms 1:1"}));
}

TEST(VerseQuote, SeveralPassagesMakeSeveralVerses) {
  FakeVerseSource source;
  // One lookup holding two passages must give two VerseLines, one per passage.
  vqt::Lookup lookup = FakeVerseSource::verse("John", 3, 16, "For God");
  lookup.passages.push_back(FakeVerseSource::verse("Psalms", 23, 1, "The LORD").passages[0]);
  lookup.passages.back().lastVerse = 6;
  // A whole chapter shows only "Psalms 23" in its reference line, even though lastVerse is 6.
  lookup.passages.back().wholeChapter = true;
  source.answers["engKJV2006eb"]["Jn 3:16; Ps 23"] = lookup;
  const vqt::Quotes quotes = vqt::quoteReferences(source, kjvRequest(), "Jn 3:16; Ps 23");
  ASSERT_EQ(quotes.verses.size(), 2u);
  EXPECT_EQ(quotes.verses[1].back(), "  -- Psalms 23");
}

// A lookup the fake returns and the exact refusal it must produce.
struct RefusalCase {
  vqt::Lookup lookup;
  std::string refusal;
};

TEST(VerseQuote, RefusalsNameTheReferenceAndTheBible) {
  // The fault comes with the Bible's book names, so the refusal can suggest the nearest ones.
  vqt::Lookup unknown = FakeVerseSource::fault(LookupFault::kUnknownBook, "Revelations 3:20");
  unknown.bookNames = {"Genesis", "Revelation", "Revelation of John", "Romans"};
  // The same names, but none close to "Hezekiah", so the refusal gives example forms instead of
  // suggestions.
  vqt::Lookup farOff = FakeVerseSource::fault(LookupFault::kUnknownBook, "Hezekiah 1:1");
  farOff.bookNames = unknown.bookNames;
  // A single verse with empty text is refused, unlike an empty verse inside a range, which is only
  // left out.
  vqt::Lookup noText = FakeVerseSource::verse("Acts", 8, 37, "");
  for (const RefusalCase& c : std::vector<RefusalCase>{
           {unknown,
            "'Revelations 3:20': no book 'Revelations' in KJV (engKJV2006eb); did you mean Revelation or Revelation of "
            "John?"},
           {farOff,
            "'Hezekiah 1:1': no book 'Hezekiah' in KJV (engKJV2006eb) (books are written as in \"John 3:16\", "
            "\"1 Samuel 3:10\" or \"Ps 23\")"},
           {FakeVerseSource::fault(LookupFault::kOutOfRange, "Psalms 151:1"),
            "Psalms 151:1 is not in KJV (engKJV2006eb): its versification has no such chapter or verse"},
           {FakeVerseSource::fault(LookupFault::kNoBook, "23:1"), "'23:1' names no book (write it as in \"Psalms 23:1\")"},
           {FakeVerseSource::fault(LookupFault::kBackwards, "John 3:18-John 3:16"),
            "John 3:18-John 3:16: the range runs backwards"},
           {FakeVerseSource::fault(LookupFault::kWholeBook, "John"),
            "'John' is a whole book; give a chapter or verses (\"John 3\", \"John 3:16-18\")"},
           {noText, "Acts 8:37: KJV (engKJV2006eb) holds no text for it"},
           {vqt::Lookup{}, "'r' names no verse"},
       }) {
    // A fresh source per case, so no answer from an earlier case can leak into the next.
    FakeVerseSource source;
    source.answers["engKJV2006eb"]["r"] = c.lookup;
    const vqt::Quotes quotes = vqt::quoteReferences(source, kjvRequest(), "r");
    EXPECT_EQ(quotes.refusal, c.refusal);
    // Whenever there is a refusal, no verses are returned.
    EXPECT_TRUE(quotes.verses.empty());
  }
}

TEST(VerseQuote, AnEmptyVerseInARangeIsLeftOutWithAWarning) {
  FakeVerseSource source;
  vqt::Lookup lookup = FakeVerseSource::verse("Acts", 8, 36, "Here is water.");
  // A range from verse 36 to 38 in which verse 37 has no text.
  lookup.passages[0].lastVerse = 38;
  lookup.passages[0].verses.push_back({"Acts 8:37", ""});
  lookup.passages[0].verses.push_back({"Acts 8:38", "He commanded."});
  source.answers["engKJV2006eb"]["r"] = lookup;
  const vqt::Quotes quotes = vqt::quoteReferences(source, kjvRequest(), "r");
  ASSERT_EQ(quotes.refusal, "");
  EXPECT_EQ(quotes.verses[0], (vqt::VerseLines{"Here is water. He commanded.", "  -- Acts 8:36-38"}));
  // The warning names both the range and the empty verse; the text on either side is joined on one
  // line.
  EXPECT_EQ(quotes.warnings, (std::vector<std::string>{"Acts 8:36-38: no text for Acts 8:37 in this Bible; left out"}));
}

TEST(VerseQuote, TextWithNoCodePageFormIsRefusedUnlessForced) {
  FakeVerseSource source;
  // These characters have no code page 437 substitute, unlike the accented letter above that
  // became "A".
  source.answers["engKJV2006eb"]["r"] = FakeVerseSource::verse("Genesis", 1, 1, "God \xD7\x90\xD7\x9C");  // Hebrew
  vqt::Quotes quotes = vqt::quoteReferences(source, kjvRequest(), "r");
  // Without force, the whole quote is refused, and each such character is listed once.
  EXPECT_EQ(quotes.refusal, "Genesis 1:1: no code page 437 form for \xD7\x90, \xD7\x9C; --force writes '?' for them");
  EXPECT_TRUE(quotes.verses.empty());
  vqt::QuoteRequest forced = kjvRequest();
  forced.force = true;
  // With force, each becomes '?', and the refusal turns into a warning.
  quotes = vqt::quoteReferences(source, forced, "r");
  EXPECT_EQ(quotes.refusal, "");
  EXPECT_EQ(quotes.verses[0][0], "God ??");
  EXPECT_EQ(quotes.warnings,
            (std::vector<std::string>{"Genesis 1:1: no code page 437 form for \xD7\x90, \xD7\x9C; written as '?'"}));
}

TEST(VerseQuote, AWordWiderThanTheLineIsRefused) {
  FakeVerseSource source;
  // 80 characters cannot fit in 79 columns, so there is no break point and the quote is refused.
  source.answers["engKJV2006eb"]["r"] = FakeVerseSource::verse("John", 1, 1, std::string(80, 'w'));
  EXPECT_EQ(vqt::quoteReferences(source, kjvRequest(), "r").refusal, "John 1:1: a word is wider than 79 columns");
}

}  // namespace
