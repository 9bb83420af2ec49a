// vqt check on a table of defective verse files: the exact findings, the
// summary and the exit status of each.
#include <gtest/gtest.h>

#include "vorlix_texts.h"
#include "vqt_test_support.h"

namespace {

using namespace vqttest;

// One row of the table: the bytes written as VORQUOTE.VQT, the exact lines check prints for them,
// the closing summary line and the exit status. Every row with no error finding expects status 0,
// even when it has warnings, and any error makes it 1.
struct Case {
  const char* name;
  // The whole file content, including CR LF ends, byte 26 and an embedded byte 0, so it is a
  // std::string rather than a C string.
  std::string bytes;
  std::vector<std::string> findings;  // each "LINE:COL: error|warning: text" then its hint line
  // Printed last by check, and the only line printed under --quiet.
  std::string summary;
  int status;
};

// Hint lines shared by several rows. They open with two blanks and, unlike finding lines, get no
// file name prefix.
const std::string kCrLfHint = "  write CR LF line ends: vqt fix";
const std::string kSignatureHint = "  line 1 must read exactly: " + kSignature;
const std::string kCountHint = "  set line 4 to the number of verses: vqt fix";
const std::string kHeaderHint = "  lines 1 to 4: signature, CLS or NOCLS, a colour 0 to 31, the verse count";
// The quoted first entry of each message array, as a finding that names how a pick ends quotes it,
// for example pick 3 ends with "<first line>".
const std::string kShowing = "\"" + std::string(vorlix::kEndWhileShowingMessage[0]) + "\"";
const std::string kSkipping = "\"" + std::string(vorlix::kEndWhileSkippingMessage[0]) + "\"";

// The LF-only counterpart of crlfFile. Every line, the last one included, gets a single "\n", so
// an 8-line file holds 8 bare LF ends, which is the count the LF row expects.
std::string lfFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\n";
  return bytes;
}

std::vector<Case> cases() {
  const std::string wide(81, 'w');
  // Rows run from a clean file through header faults and count mismatches to byte, line and layout
  // warnings. The second row accepts a lone byte 26 as the very last byte, while the later byte-26
  // row makes one inside the data an error.
  return {
      {"a valid file", crlfFile({kSignature, "NOCLS", "14", "2", "One", "@", "Two", "@"}), {}, "2 verses, line 4 says 2: ok", 0},
      {"a final byte 26", crlfFile({kSignature, "NOCLS", "14", "2", "One", "@", "Two", "@"}) + "\x1a", {}, "2 verses, line 4 says 2: ok", 0},
      {"LF line ends",
       lfFile({kSignature, "NOCLS", "14", "2", "One", "@", "Two", "@"}),
       {"1:76: error: line ends with LF alone; VORLIX reads on to the next CR as one line (lines like this: 8)", kCrLfHint,
        "1:76: error: line 1 is not the verse file signature; first difference at column 76; VORLIX shows \"" +
            std::string(vorlix::kBadSignatureMessage[0]) + "\"",
        kSignatureHint},
       "0 verses, line 4 says nothing: 2 errors", 1},
      {"CR CR LF line ends (sed run twice)",
       std::string(kSignature) + "\r\r\nNOCLS\r\r\n14\r\r\n2\r\r\nOne\r\r\n@\r\r\nTwo\r\r\n@\r\r\n",
       {"1:76: error: line ends with CR CR LF; VORLIX reads an extra empty line after it (lines like this: 8)", kCrLfHint,
        "4:1: error: line 4 says 0; the count must be at least 1; VORLIX shows \"" + std::string(vorlix::kBadCountMessage[0]) + "\"",
        "  put the number of verses on line 4: vqt fix"},
       "2 verses, line 4 says 0: 2 errors", 1},
      {"a signature with one letter off",
       crlfFile({"VORQUOTE.VQT - verse file of Vorlix, the Bible verse of the day program 1.0", "NOCLS", "14", "1", "One", "@"}),
       {"1:31: error: line 1 is not the verse file signature; first difference at column 31; VORLIX shows \"" +
            std::string(vorlix::kBadSignatureMessage[0]) + "\"",
        kSignatureHint},
       "1 verse, line 4 says nothing: 1 error", 1},
      {"a colour out of range",
       crlfFile({kSignature, "NOCLS", "32", "1", "One", "@"}),
       {"3:1: error: line 3 says 32; the colour must be 0 to 31; VORLIX shows \"" + std::string(vorlix::kBadColorMessage[0]) + "\"",
        "  put a colour number on line 3, for instance 14 (yellow)"},
       "1 verse, line 4 says nothing: 1 error", 1},
      {"a colour with a type mark that does not fit",
       crlfFile({kSignature, "NOCLS", "1.5%", "1", "One", "@"}),
       {"3:1: error: reading line 3 stops with error 13 \"Type mismatch\"; VORLIX shows \"Type mismatch\"", kHeaderHint},
       "1 verse, line 4 says nothing: 1 error", 1},
      {"a count of 0",
       crlfFile({kSignature, "CLS", "14", "0", "One", "@"}),
       {"4:1: error: line 4 says 0; the count must be at least 1; VORLIX shows \"" + std::string(vorlix::kBadCountMessage[0]) + "\"",
        "  put the number of verses on line 4: vqt fix"},
       "1 verse, line 4 says 0: 1 error", 1},
      {"a count beyond 16 bits",
       crlfFile({kSignature, "NOCLS", "14", "40000", "One", "@"}),
       {"4:1: error: reading line 4 stops with error 6 \"Overflow\"; VORLIX shows \"" + std::string(vorlix::kOverflowMessage[0]) + "\"",
        kHeaderHint},
       "1 verse, line 4 says nothing: 1 error", 1},
      {"more verses than line 4 can count",
       crlfFile({kSignature, "NOCLS", "14", "32768"}) + [] {
         std::string verses;
         // Each verse is a text line and its @ line, 10 bytes with CR LF ends.
         for (int i = 0; i < 32768; ++i) verses += "Verse\r\n@\r\n";
         return verses;
       }(),
       {"4:1: error: reading line 4 stops with error 6 \"Overflow\"; VORLIX shows \"" + std::string(vorlix::kOverflowMessage[0]) + "\"",
        "  VORLIX picks among at most 32767 verses: split the file"},
       "32768 verses, line 4 says nothing: 1 error", 1},
      {"a file that ends inside its header",
       crlfFile({kSignature, "NOCLS", "14"}),
       {"4:1: error: reading line 4 stops with error 62 \"Input past end of file\"; VORLIX shows \"" +
            std::string(vorlix::kInputPastEndMessage[0]) + "\"",
        kHeaderHint},
       "0 verses, line 4 says nothing: 1 error", 1},
      {"a screen option in lower case",
       crlfFile({kSignature, "cls", "14", "1", "One", "@"}),
       {"2:1: warning: line 2 says \"cls\"; VORLIX does not clear the screen, as it does not begin with CLS",
        "  write CLS or NOCLS on line 2"},
       "1 verse, line 4 says 1: 1 warning", 0},
      {"a screen option with more after CLS",
       crlfFile({kSignature, "CLS please", "14", "1", "One", "@"}),
       {"2:1: warning: line 2 says \"CLS please\"; VORLIX clears the screen, as it begins with CLS",
        "  write CLS or NOCLS on line 2"},
       "1 verse, line 4 says 1: 1 warning", 0},
      {"numbers that are not plain (the rest of line 4 opens verse 1)",
       crlfFile({kSignature, "NOCLS", "&HE", "2 verses", "One", "@", "Two", "@"}),
       {"3:1: warning: line 3 is not a plain number; VORLIX reads it as 14", "  write the number alone on its line",
        "4:1: warning: line 4 is not a plain number; VORLIX reads it as 2", "  write the number alone on its line"},
       "2 verses, line 4 says 2: 2 warnings", 0},
      {"a count above the verses held",
       crlfFile({kSignature, "NOCLS", "14", "5", "One", "@", "Two", "@"}),
       {"4:1: error: line 4 says 5 but the file holds 2 verses: pick 3 ends with " + kShowing + "; picks 4 to 5 end with " + kSkipping,
        kCountHint},
       "2 verses, line 4 says 5: 1 error", 1},
      {"a count below the verses held",
       crlfFile({kSignature, "NOCLS", "14", "1", "One", "@", "Two", "@", "Three", "@"}),
       {"4:1: warning: line 4 says 1 but the file holds 3 verses; verses 2 to 3 are never shown", kCountHint},
       "3 verses, line 4 says 1: 1 warning", 0},
      {"a last verse without its @",
       crlfFile({kSignature, "NOCLS", "14", "2", "One", "@", "Two"}),
       {"4:1: error: line 4 says 2 but the file holds 1 verse: pick 2 ends with " + kShowing, kCountHint,
        "7:1: error: the last verse has no @ line; VORTALLY does not count it", "  end the verse with a line holding @: vqt fix"},
       "1 verse, line 4 says 2: 2 errors", 1},
      {"a byte 26 before the end of the verses",
       crlfFile({kSignature, "NOCLS", "14", "2", "One", "@"}) + "\x1aTwo\r\n@\r\n",
       {"4:1: error: line 4 says 2 but the file holds 1 verse: pick 2 ends with " + kShowing, kCountHint,
        "7:1: error: byte 26 ends the data here; the 8 bytes after it are never read",
        "  remove the byte 26 (it may only be the file's last byte)"},
       "1 verse, line 4 says 2: 2 errors", 1},
      {"a line over 32766 bytes",
       crlfFile({kSignature, "NOCLS", "14", "2", "One", "@", std::string(32767, 'x'), "@"}),
       {"7:32767: error: line is longer than 32766 bytes; VORLIX and VORTALLY stop with error 5 \"Illegal function call\" here",
        "  break the line into lines of at most 79 columns"},
       "1 verse, line 4 says 2: 1 error", 1},
      {"bytes that VORLIX shows otherwise than meant",
       crlfFile({kSignature, "NOCLS", "14", "2", "On\te\a", "@", std::string("T\0wo \xe2\x80\x9cq\xe2\x80\x9d", 12), "@"}),
       {"5:3: warning: byte 9 acts on the screen (tab: it moves to the next multiple of 8)", "  remove the byte or write it as text",
        "7:2: warning: byte 0 vanishes; VORLIX reads the line without it", "  remove the byte",
        "7:6: warning: UTF-8 sequence; VORLIX shows code page 437: \"ΓÇ£\"", "  convert the line to code page 437: vqt fix"},
       "2 verses, line 4 says 2: 3 warnings", 0},
      {"an empty verse, a wide line, empty lines at the end",
       crlfFile({kSignature, "NOCLS", "14", "2", "@", wide, "@", ""}),
       {"5:1: warning: verse 1 is empty; VORLIX shows only the banner", "  remove one of the two @ lines, or write the verse",
        "6:81: warning: line is 81 columns wide; it wraps on an 80-column screen",
        "  break it at a blank into lines of at most 79 columns", "8:1: warning: empty lines after the last @ belong to no verse",
        "  remove them: vqt fix"},
       "2 verses, line 4 says 2: 3 warnings", 0},
      {"a verse of 20 rows fits under the banner, one of 21 does not",
       [] {
         std::vector<std::string> lines = {kSignature, "NOCLS", "14", "2"};
         lines.insert(lines.end(), 20, std::string(79, 'a'));
         lines.push_back("@");
         lines.insert(lines.end(), 19, std::string(79, 'b'));
         lines.push_back(std::string(150, 'c'));  // two rows
         lines.push_back("@");
         return crlfFile(lines);
       }(),
       {"26:1: warning: verse 2 takes 21 rows at 80 columns; on a cleared 80 by 25 screen 20 rows are left under the "
        "banner, so its first lines scroll away",
        "  shorten it, or split it into two verses", "45:81: warning: line is 150 columns wide; it wraps on an 80-column screen",
        "  break it at a blank into lines of at most 79 columns"},
       "2 verses, line 4 says 2: 2 warnings", 0},
  };
}

// Each row is checked twice in the same directory. The full run compares standard output byte for
// byte; the --quiet run must print only the summary and give the same status.
TEST(VqtCheck, TableOfDefectiveFiles) {
  for (const Case& c : cases()) {
    // A fresh directory per row, so no row sees another row's file.
    testsupport::TempDir dir;
    dir.writeFile("VORQUOTE.VQT", c.bytes);
    // check is given the directory and prints findings against the directory joined with
    // "/VORQUOTE.VQT", so the expected prefix is built the same way.
    const std::string file = dir.path().string() + "/VORQUOTE.VQT";
    std::string expected;
    for (std::size_t i = 0; i < c.findings.size(); ++i) expected += (i % 2 == 0 ? file + ":" : "") + c.findings[i] + "\n";
    expected += c.summary + "\n";
    const VqtResult result = runVqtOnHost({"check", dir.path().string()});
    EXPECT_EQ(result.out, expected) << c.name;
    // No row may write to standard error; even a file with errors is reported only on standard
    // output.
    EXPECT_EQ(result.err, "") << c.name;
    EXPECT_EQ(result.status, c.status) << c.name;

    const VqtResult quiet = runVqtOnHost({"check", "--quiet", dir.path().string()});
    EXPECT_EQ(quiet.out, c.summary + "\n") << c.name;
    EXPECT_EQ(quiet.status, c.status) << c.name;
  }
}

TEST(VqtCheck, StrictCountsWarningsAsErrors) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", crlfFile({kSignature, "NOCLS", "14", "1", "One", "@", "Two", "@"}));
  EXPECT_EQ(runVqtOnHost({"check", dir.path().string()}).status, 0);
  EXPECT_EQ(runVqtOnHost({"check", "--strict", dir.path().string()}).status, 1);
}

// The directory is left empty, so there is no VORQUOTE.VQT to read.
TEST(VqtCheck, MissingFileIsAnInputOutputError) {
  testsupport::TempDir dir;
  const VqtResult result = runVqtOnHost({"check", dir.path().string()});
  // Status 2 for a file that cannot be read, distinct from 1 for a file with errors. The message
  // carries the system error text, and standard output stays empty.
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "vqt: " + dir.path().string() + "/VORQUOTE.VQT: No such file or directory\n");
}

}  // namespace
