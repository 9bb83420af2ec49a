// vqt's one code page path and its one UTF-8 validator: every byte becomes the
// glyph VORLIX shows (so check, list, show and export agree, and no control
// byte reaches a terminal or a fortune file), and only well-formed UTF-8 is
// taken for UTF-8 by check and fix alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "code_page.h"
#include "unicode_form.h"
#include "verse_check.h"
#include "verse_fix.h"
#include "vqt_test_support.h"

namespace {

using vqttest::crlfFile;
using vqttest::kSignature;

TEST(VqtCodePage, EveryByteBecomesItsGlyph) {
  struct Case {
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      {"plain text", "plain text"},
      {std::string(1, '\0'), " "},
      {"\x01", "\u263A"},
      {"\t", "\u25CB"},
      {"\x1b[2J", "\u2190[2J"},
      {"\x7f", "\u2302"},
      {"\x82t\x82", "\u00E9t\u00E9"},
      {"\xdb\xff", "\u2588\u00A0"},
  };
  for (const Case& c : cases) EXPECT_EQ(vqt::codePageToUtf8(c.bytes), c.utf8) << c.utf8;
}

TEST(VqtCodePage, OnlyWellFormedUtf8CountsAsUtf8) {
  struct Case {
    std::string text;
    std::size_t length;  // of the character at 0
    char32_t codePoint;  // decoded; a byte that starts no character stands for itself
  };
  const Case cases[] = {
      {"A", 1, U'A'},
      {"\xc3\xa9", 2, U'\u00E9'},
      {"\xe2\x80\x9c", 3, U'\u201C'},
      {"\xf0\x9f\x99\x82", 4, U'\U0001F642'},
      {"\xc3", 0, 0xC3},                 // lead byte without its continuation
      {"\x82", 0, 0x82},                 // stray continuation (code page 437's e acute)
      {"\xc0\xaf", 0, 0xC0},             // overlong
      {"\xe0\x80\xaf", 0, 0xE0},         // overlong
      {"\xed\xa0\x80", 0, 0xED},         // surrogate
      {"\xf4\x90\x80\x80", 0, 0xF4},     // beyond U+10FFFF
      {"\xf0\x8f\xbf\xbf", 0, 0xF0},     // overlong
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vqt::utf8CharacterLength(c.text, 0), c.length) << vqt::codePageToUtf8(c.text);
    EXPECT_EQ(vqt::isUtf8WithMultibyte(c.text), c.length > 1) << vqt::codePageToUtf8(c.text);
    const vqt::CodePoint point = vqt::codePointAt(c.text, 0);
    EXPECT_EQ(point.value, c.codePoint) << vqt::codePageToUtf8(c.text);
    EXPECT_EQ(point.length, std::max<std::size_t>(c.length, 1)) << vqt::codePageToUtf8(c.text);
  }
}

// check warns of UTF-8 exactly where fix would convert it: an overlong form
// is neither.
TEST(VqtCodePage, CheckAndFixAgreeOnWhatIsUtf8) {
  for (const std::string& line : {std::string("caf\xc3\xa9"), std::string("caf\xe0\x80\xa9")}) {
    const std::string file = crlfFile({kSignature, "NOCLS", "14", "1", line, "@"});
    const vqt::CheckReport report = vqt::checkVerseFile(file);
    const bool warned = std::any_of(report.diagnostics.begin(), report.diagnostics.end(),
                                    [](const vqt::Diagnostic& d) { return d.text.starts_with("UTF-8 sequence"); });
    EXPECT_EQ(warned, vqt::planFix(file).changed()) << vqt::codePageToUtf8(line);
  }
}

}  // namespace
