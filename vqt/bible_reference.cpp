/*
 * Turns command-line words into checked Bible references and fetches the text of one reference
 * from the external verse program. parseReferences gathers words that are not a chapter:verse
 * place into a book name and closes a reference at each place word. The book must be a key of the
 * abbreviation table. fetchVerseText sends the book without blanks plus the place, then accepts
 * the answer only when each line starts with the book's abbreviation, the chapter and the next
 * expected verse. The table's keys are the accepted book names; its values are the line prefixes
 * checked.
 */
#include "bible_reference.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <regex>
#include <sstream>

namespace vqt {
namespace {

// Keys must match exactly, case included. The std::less<> comparator allows lookup without
// building a key.
const std::map<std::string, std::string, std::less<>>& bookAbbreviations() {
  static const std::map<std::string, std::string, std::less<>> books = {
      {"Genesis", "Ge"}, {"Exodus", "Exo"}, {"Leviticus", "Lev"}, {"Numbers", "Num"},
      {"Deuteronomy", "Deu"}, {"Joshua", "Josh"}, {"Judges", "Jdgs"}, {"Ruth", "Ruth"},
      {"1 Samuel", "1Sm"}, {"2 Samuel", "2Sm"}, {"1 Kings", "1Ki"}, {"2 Kings", "2Ki"},
      {"1 Chronicles", "1Chr"}, {"2 Chronicles", "2Chr"}, {"Ezra", "Ezra"},
      {"Nehemiah", "Neh"}, {"Esther", "Est"}, {"Job", "Job"}, {"Psalms", "Psa"},
      {"Proverbs", "Prv"}, {"Ecclesiastes", "Eccl"}, {"Song of Solomon", "SSol"},
      {"Isaiah", "Isa"}, {"Jeremiah", "Jer"}, {"Lamentations", "Lam"},
      {"Ezekiel", "Eze"}, {"Daniel", "Dan"}, {"Hosea", "Hos"}, {"Joel", "Joel"},
      {"Amos", "Amos"}, {"Obadiah", "Obad"}, {"Jonah", "Jonah"}, {"Micah", "Mic"},
      {"Nahum", "Nahum"}, {"Habakkuk", "Hab"}, {"Zephaniah", "Zep"}, {"Haggai", "Hag"},
      {"Zechariah", "Zec"}, {"Malachi", "Mal"},
      {"Matthew", "Mat"}, {"Mark", "Mark"}, {"Luke", "Luke"}, {"John", "John"},
      {"Acts", "Acts"}, {"Romans", "Rom"}, {"1 Corinthians", "1Cor"},
      {"2 Corinthians", "2Cor"}, {"Galatians", "Gal"}, {"Ephesians", "Eph"},
      {"Philippians", "Phi"}, {"Colossians", "Col"}, {"1 Thessalonians", "1Th"},
      {"2 Thessalonians", "2Th"}, {"1 Timothy", "1Tim"}, {"2 Timothy", "2Tim"},
      {"Titus", "Titus"}, {"Philemon", "Phmn"}, {"Hebrews", "Heb"}, {"James", "Jas"},
      {"1 Peter", "1Pet"}, {"2 Peter", "2Pet"}, {"1 John", "1Jn"}, {"2 John", "2Jn"},
      {"3 John", "3Jn"}, {"Jude", "Jude"}, {"Revelation", "Rev"},
  };
  return books;
}

const std::regex& placePattern() {
  // Matches chapter:verse with an optional "-last"; no number may be zero or start with 0. For
  // "23:1-3", group 1 is 23, group 2 is 1 and group 4 is 3.
  static const std::regex pattern("([1-9][0-9]*):([1-9][0-9]*)(-([1-9][0-9]*))?");
  return pattern;
}

// Only spaces go, so "Song of Solomon" becomes "SongofSolomon" in the query.
std::string withoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

bool isPrintableAscii(std::string_view text) {
  for (char c : text) {
    // Signed or unsigned char, every byte outside 32..126 fails, so any byte of a multi-byte
    // character is refused.
    if (c < 32 || c > 126) return false;
  }
  return true;
}

}  // namespace

bool parseReferences(const std::vector<std::string>& words, std::vector<BibleReference>& references, std::string& error) {
  std::vector<std::string> split;
  for (const std::string& word : words) {
    // Re-splitting makes one argument "John 3:16" and two arguments "John", "3:16" give the same
    // words.
    std::istringstream in(word);
    for (std::string part; in >> part;) split.push_back(part);
  }
  std::string book;
  for (const std::string& word : split) {
    std::smatch match;
    if (!std::regex_match(word, match, placePattern())) {
      // "Song", "of", "Solomon" accumulate into "Song of Solomon", one blank between words.
      book += (book.empty() ? "" : " ") + word;
      continue;
    }
    if (book.empty()) {
      error = "no book before " + word;
      return false;
    }
    if (bookAbbreviations().find(book) == bookAbbreviations().end()) {
      error = "unknown book '" + book + "' (write it as in \"Song of Solomon 2:1\" or \"1 John 4:8\")";
      return false;
    }
    BibleReference reference;
    reference.book = book;
    reference.chapter = std::atoi(match[1].str().c_str());
    reference.firstVerse = std::atoi(match[2].str().c_str());
    // A single verse is a one-verse range: "John 3:16" gives 16 to 16.
    reference.lastVerse = match[4].matched ? std::atoi(match[4].str().c_str()) : reference.firstVerse;
    // Text is rebuilt from the joined book, so extra blanks in the input do not appear in it.
    reference.text = book + " " + word;
    if (reference.lastVerse < reference.firstVerse) {
      error = reference.text + ": the verses run backwards";
      return false;
    }
    references.push_back(reference);
    // Clearing lets "John 3:16 Psalms 23:1" yield two references.
    book.clear();
  }
  // Leftover words with no place after them end the parse as an error.
  if (!book.empty()) {
    error = "'" + book + "' is not a reference such as \"John 3:16\"";
    return false;
  }
  return true;
}

std::optional<std::string> fetchVerseText(ProcessRunner& runner, const BibleReference& reference, std::string& error) {
  const std::string place = std::to_string(reference.chapter) + ":" + std::to_string(reference.firstVerse) +
                            (reference.lastVerse != reference.firstVerse ? "-" + std::to_string(reference.lastVerse) : "");
  // For Psalms 23:1-3 the query is "Psalms23:1-3"; a single verse gives "Psalms23:1" without a
  // range.
  const std::string query = withoutBlanks(reference.book) + place;
  const char* path = std::getenv("PATH");
  const ProcessResult result =
      runner.run({std::string(kBibleProgram), "-f", "-p", std::string(kBibleDataDirectory), query},
                 {std::string("PATH=") + (path != nullptr ? path : "/usr/bin:/bin"), "LC_ALL=C"});
  // Spawn failures are told apart: a missing program gets an install hint, and any other errno is
  // reported by name.
  if (result.spawnError == ENOENT) {
    error = "the program 'bible' is not installed; install the package " + std::string(kBiblePackage) +
            " (apt-get install " + std::string(kBiblePackage) + ")";
    return std::nullopt;
  }
  if (result.spawnError != 0) {
    error = "cannot run 'bible': " + std::string(std::strerror(result.spawnError));
    return std::nullopt;
  }
  if (result.exitStatus != 0) {
    error = reference.text + ": 'bible' failed (status " + std::to_string(result.exitStatus) + ")";
    return std::nullopt;
  }
  // Any standard-error output refuses the reference even at status 0; only its first line is
  // quoted.
  if (!result.errors.empty()) {
    error = reference.text + ": 'bible' refuses it: " + result.errors.substr(0, result.errors.find('\n'));
    return std::nullopt;
  }
  // Expects a reference from parseReferences, whose book is a key of the table.
  const std::string& abbreviation = bookAbbreviations().find(reference.book)->second;
  std::istringstream lines(result.output);
  std::string text;
  std::string line;
  int verse = reference.firstVerse;
  while (std::getline(lines, line)) {
    // For Psalms 23:1 the expected prefix is "Psa23:1 ", including the trailing blank.
    const std::string expected = abbreviation + std::to_string(reference.chapter) + ":" + std::to_string(verse) + " ";
    // A line beyond lastVerse, or one naming another book, chapter or verse, refuses the whole
    // reference.
    if (verse > reference.lastVerse || line.compare(0, expected.size(), expected) != 0) {
      error = reference.text + ": not in the King James text of " + std::string(kBiblePackage) + " (it answered '" +
              line.substr(0, 40) + "')";
      return std::nullopt;
    }
    const std::string body = line.substr(expected.size());
    if (body.empty() || !isPrintableAscii(body)) {
      error = reference.text + ": unexpected text from 'bible'";
      return std::nullopt;
    }
    text += (text.empty() ? "" : " ") + body;
    ++verse;
  }
  // Exactly lastVerse - firstVerse + 1 lines are needed, and the output must end with a newline.
  // For 23:1-3 the verse counter must end at 4.
  if (verse != reference.lastVerse + 1 || result.output.empty() || result.output.back() != '\n') {
    error = reference.text + ": not in the King James text of " + std::string(kBiblePackage);
    return std::nullopt;
  }
  return text;
}

}  // namespace vqt
