// vqt import --fortune FILE [-C DIR] and vqt export --fortune [PATH]: verse
// files to and from fortune's files (escapes in fortune_format.h).
#include "code_page.h"
#include "command_context.h"
#include "command_reading.h"
#include "commands.h"
#include "fortune_format.h"
#include "verse_build.h"
#include "verse_check.h"
#include "verse_file_reading.h"
#include "versecore/text_input_file.h"
#include "vqt_texts.h"

namespace vqt {
namespace {

// Reports and returns false without --fortune, so both commands stop with a usage exit.
bool requireFortune(Context& context) {
  if (context.options.fortune) return true;
  failWith(context, kExitUsage, context.options.command + " needs --fortune (the only format it knows)");
  return false;
}

}  // namespace

int commandImport(Context& context) {
  if (!requireFortune(context)) return kExitUsage;
  if (context.options.operands.size() != 1) return failWith(context, kExitUsage, "import --fortune takes one FILE");
  std::string text;
  if (!readWholeFile(context, context.options.operands.front(), text)) return kExitUsage;
  std::vector<VerseLines> verses;
  std::vector<std::string> untranslatable;
  // Each fortune entry becomes one verse, each of its lines converted from UTF-8 to code page 437
  // and then to a verse line. The entry number is verses.size() + 1 because the verse being built
  // is not pushed yet: characters lost in the third entry are told as "entry 3".
  for (const std::vector<std::string>& entry : readFortuneEntries(text)) {
    VerseLines verse;
    for (const std::string& line : entry) {
      const CodePageText converted = utf8ToCodePage(line);
      for (const std::string& c : converted.untranslatable) untranslatable.push_back("entry " + std::to_string(verses.size() + 1) + ": " + c);
      verse.push_back(fortuneLineToVerseLine(converted.bytes));
    }
    verses.push_back(std::move(verse));
  }
  for (const std::string& c : untranslatable) {
    context.host.err << texts::kProgramName << ": " << context.options.operands.front() << ": no code page 437 form for " << c << "\n";
  }
  // Every lost character is reported before the refusal; with --force the converted bytes are kept
  // as they came back.
  if (!untranslatable.empty() && !context.options.force) {
    return failWith(context, kExitCheckFailed, "nothing written; --force writes '?' for these characters");
  }
  const std::string& fortuneFile = context.options.operands.front();
  // Both counts are checked before any bytes are built, so an empty or oversized fortune file
  // writes nothing.
  if (verses.empty()) return failWith(context, kExitCheckFailed, fortuneFile + " holds no entry");
  if (verses.size() > static_cast<std::size_t>(kMostVerses)) {
    return failWith(context, kExitCheckFailed,
                    fortuneFile + " holds " + std::to_string(verses.size()) +
                        " entries, but VORLIX picks among at most 32767 verses; nothing written: split the file");
  }
  const std::string bytes = newVerseFile(context.options.clearScreen ? versecore::kClearScreenWord : versecore::kKeepScreenWord,
                                         context.options.color.value_or(kDefaultColor), verses);
  // The built file is checked in memory, before the lock is taken or anything on disk changes.
  const CheckReport report = checkVerseFile(bytes);
  const VersePath path = versePathFor(context, std::nullopt);
  if (report.errors() > 0) {
    // Each line of the fortune file became one line of the verse file after
    // its four header lines ("%" the "@"): the finding is told where it
    // stands in the fortune file, the file the user wrote.
    for (Diagnostic d : report.diagnostics) {
      const bool inVerses = d.line >= versecore::kFirstVerseLine;
      if (inVerses) d.line -= versecore::kHeaderLines;
      context.host.out << formatDiagnostic(inVerses ? fortuneFile : path.file, d, context.host.colour, context.host.personText);
    }
    return failWith(context, kExitCheckFailed, "the verse file would not pass check; nothing written");
  }
  return editVerseFile(context, path.file, [&](const OldVerseFile* old, NewVerseFile& replacement) {
    // An existing verse file is replaced only with --force; the new bytes are held whole, as built
    // above.
    if (old != nullptr && !context.options.force) return failWith(context, kExitCheckFailed, path.file + " exists; --force replaces it");
    replacement = wholeFile(bytes);
    return kExitOk;
  });
}

int commandExport(Context& context) {
  if (!requireFortune(context)) return kExitUsage;
  if (context.options.operands.size() > 1) return failWith(context, kExitUsage, "export --fortune takes at most one PATH");
  // No operand leaves the file to -C DIR or the current directory.
  const VersePath path =
      versePathFor(context, context.options.operands.empty() ? std::nullopt : std::optional(context.options.operands.front()));
  // One streamed pass gives the check and the reading; each entry is then
  // written as its verse is read again.
  return readStreamed(context, path.file, [&](versecore::ByteSource& source, const Reopen& reopen) {
    VerseFileReading reading;
    // The check also fills `reading`; a file with errors stops here, before any entry is written.
    const CheckReport report = checkVerseSource(source, reopen, &reading);
    if (report.errors() > 0) {
      return failWith(context, kExitCheckFailed, path.file + ": " + summaryLine(report) + "; run 'vqt check' and 'vqt fix' first");
    }
    // Verses are read again through `reopen` in file order; each line goes back to UTF-8 and each
    // verse ends one fortune entry.
    VerseRereader text(reopen);
    for (const VerseSpan& verse : reading.verses) {
      text.forEachLine(verse, [&](const std::string& line) { writeFortuneLine(context.host.out, codePageToUtf8(line)); });
      endFortuneEntry(context.host.out);
    }
    return kExitOk;
  });
}

}  // namespace vqt
