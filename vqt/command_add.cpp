// vqt add [PATH] REF... and vqt new [-C DIR] REF...: verses of an installed
// Bible (--bible NAME, default the King James Version), appended or in a new
// file. Every reference is looked up, cleaned up and converted before
// anything is written; a refusal writes nothing.
#include <cctype>
#include <sstream>

#include "bible_choice.h"
#include "command_context.h"
#include "commands.h"
#include "duplicate_verse.h"
#include "file_host.h"
#include "header_shape.h"
#include "text_fill.h"
#include "verse_build.h"
#include "verse_check.h"
#include "verse_file_reading.h"
#include "verse_quote.h"
#include "versecore/text_input_file.h"
#include "vqt_texts.h"

namespace vqt {
namespace {

bool endsInDigit(const std::string& text) { return !text.empty() && std::isdigit(static_cast<unsigned char>(text.back())) != 0; }

bool allDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The references of the command line, each argument one ("John 3:16",
// "Ps 23; Ps 100"); words of one reference typed unquoted are joined again:
// a word that does not end with a number ("Song", "of") goes with the next,
// and so does a leading number ("1" of "1 Cor 13:4").
std::vector<std::string> referencesOf(const std::vector<std::string>& words) {
  std::vector<std::string> references;
  std::string current;
  for (std::size_t k = 0; k < words.size(); ++k) {
    current += (current.empty() ? "" : " ") + words[k];
    const bool next = k + 1 < words.size();
    const bool leadingNumber = allDigits(current) && next && std::isalpha(static_cast<unsigned char>(words[k + 1].front())) != 0;
    if (!next || (endsInDigit(current) && !leadingNumber)) {
      references.push_back(current);
      current.clear();
    }
  }
  return references;
}

// The references of the command line and of -f FILE (one a line; blank lines
// and lines starting with "#" skipped). The exit status of the refusal, or
// kExitOk: the same refusal gives the same status whichever way it came.
int gatherReferences(Context& context, const std::vector<std::string>& words, std::vector<std::string>& references) {
  references = referencesOf(words);
  if (context.options.referenceFile) {
    std::string listing;
    if (!readWholeFile(context, *context.options.referenceFile, listing)) return kExitUsage;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.find_first_not_of(' ') == std::string::npos || line.front() == '#') continue;
      references.push_back(line);
    }
  }
  if (references.empty()) return failWith(context, kExitUsage, "no reference given, such as \"John 3:16\"; try 'vqt --help'");
  return kExitOk;
}

// The verses of `references` in the chosen Bible, every one looked up and
// checked before anything is written; warnings go to standard error.
bool quoteAll(Context& context, const std::vector<std::string>& references, std::vector<VerseLines>& verses) {
  std::string error;
  const std::optional<BibleModule> bible = chooseBible(context.host.verses.bibles(), context.options.bible, error);
  if (!bible) {
    failWith(context, kExitCheckFailed, error);
    return false;
  }
  QuoteRequest request;
  request.bible = *bible;
  request.defaultBible = isDefaultBible(*bible);
  request.language = context.host.language;
  request.force = context.options.force;
  for (const std::string& reference : references) {
    Quotes quotes = quoteReferences(context.host.verses, request, reference);
    for (const std::string& warning : quotes.warnings) context.host.err << "vqt: warning: " << warning << "\n";
    if (!quotes.refusal.empty()) {
      failWith(context, kExitCheckFailed, quotes.refusal + "; nothing written");
      return false;
    }
    for (VerseLines& verse : quotes.verses) verses.push_back(std::move(verse));
  }
  return true;
}

// Warns about each verse of `added` that `held` (or an earlier one of
// `added`) has already.
void warnAboutDuplicates(Context& context, std::vector<VerseLines> held, const std::vector<VerseLines>& added) {
  for (const VerseLines& verse : added) {
    if (const std::optional<Duplicate> duplicate = findDuplicate(held, verse)) {
      context.host.err << "vqt: warning: " << verse.back().substr(kReferencePrefix.size()) << " is verse "
                       << duplicate->verse << " already (" << (duplicate->sameReference ? "same reference" : "same text")
                       << "); added again\n";
    }
    held.push_back(verse);
  }
}

}  // namespace

int commandAdd(Context& context) {
  std::vector<std::string> words = context.options.operands;
  std::optional<std::string> operand;
  if (!words.empty()) {
    // The first argument is PATH when it names something that exists or
    // holds a "/"; a reference never does.
    FileFacts facts;
    context.host.files.inspect(words.front(), facts);
    if (facts.exists || words.front().find('/') != std::string::npos) {
      operand = words.front();
      words.erase(words.begin());
    }
  }
  const VersePath path = versePathFor(context, operand);
  std::vector<std::string> references;
  if (const int refused = gatherReferences(context, words, references)) return refused;
  std::vector<VerseLines> verses;
  if (!quoteAll(context, references, verses)) return kExitCheckFailed;
  return editVerseFile(context, path.file, [&](OldVerseFile* file, NewVerseFile& replacement) {
    if (file == nullptr) return failWith(context, kExitUsage, path.file + ": no such file; make one with 'vqt new'");
    const std::string whole = readAll(file->first);
    const std::string* old = &whole;
    const VerseFileReading reading = readVerseBytes(*old);
    if (const std::optional<std::string> fault = headerShapeFault(reading)) {
      return failWith(context, kExitCheckFailed,
                      path.file + ": " + context.host.personText(*fault) + std::string(texts::kShapeRefused));
    }
    const CheckReport report = checkVerseFile(*old);
    if (report.errors() > 0) {
      return failWith(context, kExitCheckFailed,
                      path.file + ": " + summaryLine(report) + "; nothing written: run 'vqt check' to see them and 'vqt fix' to repair");
    }
    const std::uint64_t total = reading.verseCount + verses.size();
    if (total > static_cast<std::uint64_t>(kMostVerses)) {
      return failWith(context, kExitCheckFailed,
                      fill(texts::kAddTooMany, {path.file, std::to_string(total), std::to_string(kMostVerses)}));
    }
    std::vector<VerseLines> held;
    for (const VerseSpan& verse : reading.verses) held.push_back(readVerseText(*old, verse));
    warnAboutDuplicates(context, std::move(held), verses);
    std::string appended = appendVerses(*old, reading, verses, static_cast<int>(total));
    // Read back before it is written: the old file had no error, nor may the new.
    if (checkVerseFile(appended).errors() > 0) return failWith(context, kExitCheckFailed, fill(texts::kAddWorse, {path.file}));
    replacement = wholeFile(std::move(appended));
    return kExitOk;
  });
}

int commandNew(Context& context) {
  std::vector<std::string> references;
  if (const int refused = gatherReferences(context, context.options.operands, references)) return refused;
  std::vector<VerseLines> verses;
  if (!quoteAll(context, references, verses)) return kExitCheckFailed;
  const VersePath path = versePathFor(context, std::nullopt);
  const std::string bytes = newVerseFile(context.options.clearScreen ? versecore::kClearScreenWord : versecore::kKeepScreenWord,
                                         context.options.color.value_or(kDefaultColor), verses);
  return editVerseFile(context, path.file, [&](const OldVerseFile* old, NewVerseFile& replacement) {
    if (old != nullptr && !context.options.force) {
      return failWith(context, kExitCheckFailed, path.file + " exists; --force replaces it");
    }
    replacement = wholeFile(bytes);
    return kExitOk;
  });
}

}  // namespace vqt
