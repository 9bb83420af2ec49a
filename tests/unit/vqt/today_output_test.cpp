// What vqt today prints: plain lines through the terminal's glyphs, and
// JSON whose strings are escaped and in UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "code_page.h"
#include "today_output.h"

namespace {

const vqt::TodayVerse kVerse{{2026, 12, 13},
                             {5, 365},
                             {"Jesus wept.", "  -- John 11:35", "Caf\x82 \"quoted\" back\\slash", "bell\a tab\t", ""}};

TEST(TodayOutput, PlainTextIsEachLineShownAndEndedByLf) {
  const vqt::ShownLine bracketed = [](std::string_view line) { return "[" + std::string(line) + "]"; };
  EXPECT_EQ(vqt::todayAsText(kVerse, bracketed),
            "[Jesus wept.]\n[  -- John 11:35]\n[Caf\x82 \"quoted\" back\\slash]\n[bell\a tab\t]\n[]\n");
  EXPECT_EQ(vqt::todayAsText({{2026, 1, 1}, {1, 1}, {}}, bracketed), "");
}

TEST(TodayOutput, JsonHoldsDateNumberCountAndTheLinesInUtf8) {
  // 0x82 is "é" in code page 437; bytes 7 and 9 are the glyphs VORLIX shows
  // for them ("•", "○"), never control codes.
  EXPECT_EQ(vqt::todayAsJson(kVerse),
            "{\"date\": \"2026-12-13\", \"number\": 5, \"of\": 365, \"text\": [\"Jesus wept.\", \"  -- John 11:35\", "
            "\"Caf\xc3\xa9 \\\"quoted\\\" back\\\\slash\", \"bell\xe2\x80\xa2 tab\xe2\x97\x8b\", \"\"]}\n");
  EXPECT_EQ(vqt::todayAsJson({{987, 3, 4}, {1, 1}, {}}), "{\"date\": \"0987-03-04\", \"number\": 1, \"of\": 1, \"text\": []}\n");
}

TEST(TodayOutput, JsonStringsEscapeQuotesBackslashesAndControls) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "\"\""},
      {"plain", "\"plain\""},
      {"a\"b", "\"a\\\"b\""},
      {"a\\b", "\"a\\\\b\""},
      {std::string("\x00\x01\n\x1f\x7f", 5), "\"\\u0000\\u0001\\u000a\\u001f\\u007f\""},
      {"\xc3\xa9\xe2\x80\x94", "\"\xc3\xa9\xe2\x80\x94\""},
      {"/", "\"/\""},
  };
  for (const auto& [text, json] : cases) EXPECT_EQ(vqt::jsonString(text), json) << text;
}

}  // namespace
