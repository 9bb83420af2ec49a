// vqt check [PATH] and vqt fix [PATH].
#include <algorithm>
#include <functional>

#include "command_context.h"
#include "command_reading.h"
#include "commands.h"
#include "file_host.h"
#include "text_fill.h"
#include "verse_check.h"
#include "fixed_file.h"
#include "tee_source.h"
#include "verse_fix.h"
#include "versecore/ports/byte_source.h"
#include "versecore/run_error.h"
#include "vorlix_name_probe.h"
#include "vqt_texts.h"

namespace vqt {
namespace {

bool tooManyOperands(Context& context, std::size_t most) {
  if (context.options.operands.size() <= most) return false;
  failWith(context, kExitUsage, "too many arguments for " + context.options.command + "; try 'vqt --help'");
  return true;
}

std::optional<std::string> pathOperand(Context& context) {
  if (context.options.operands.empty()) return std::nullopt;
  return context.options.operands.front();
}

// A warning when VORLIX, given the file's directory, reaches no file or
// another one. `checked` is the file check read, when the host can tell.
void checkVorlixReachesIt(Context& context, const VersePath& path, const std::optional<versecore::FileIdentity>& checked,
                          CheckReport& report) {
  // A FIFO or a device gives its bytes once: opening it again to see what
  // VORLIX reads would wait for another writer, or read other bytes.
  FileFacts facts;
  context.host.files.inspect(path.file, facts);
  if (facts.exists && facts.kind != FileKind::kRegular) {
    report.diagnostics.insert(report.diagnostics.begin(),
                              {Severity::kWarning, 1, 0, fill(texts::kNotRegularCheck, {kindName(facts.kind)}),
                               std::string(texts::kHintNotRegular)});
    return;
  }
  // The same file is the same device and inode: nothing is read again. A
  // host that cannot tell which file it read (files held in memory) is
  // taken at its word.
  const ProbeResult probe = context.host.probe.open(path.vorlixTail);
  if (!probe.keyboard && probe.error == 0 && (!checked || probe.identity == checked)) return;
  std::string why = probe.keyboard     ? "it reads the keyboard"
                    : probe.error != 0 ? "it reports error " + std::to_string(probe.error) + " \"" +
                                             std::string(versecore::reportMessageFor(probe.error)) + "\""
                                       : "it reads another file";
  report.diagnostics.insert(report.diagnostics.begin(),
                            {Severity::kWarning, 1, 0, std::string(texts::kNotOpenable) + why + ")",
                             std::string(texts::kHintNotOpenable)});
}

// The check of the file at `path`, streamed: its report, and which file it
// read. False after a failed open or read has been reported.
bool checkStreamed(Context& context, const std::string& path, CheckReport& report,
                   std::optional<versecore::FileIdentity>& identity) {
  const int status = readStreamed(context, path, [&](versecore::ByteSource& source, const Reopen& reopen) {
    identity = source.identity();
    report = checkVerseSource(source, reopen);
    return kExitOk;
  });
  return status == kExitOk;
}

bool improves(const CheckReport& before, const CheckReport& after) {
  return after.errors() <= before.errors() && after.errors() + after.warnings() <= before.errors() + before.warnings();
}

}  // namespace

int commandCheck(Context& context) {
  if (tooManyOperands(context, 1)) return kExitUsage;
  const VersePath path = versePathFor(context, pathOperand(context));
  CheckReport report;
  std::optional<versecore::FileIdentity> identity;
  if (!checkStreamed(context, path.file, report, identity)) return kExitUsage;
  checkVorlixReachesIt(context, path, identity, report);
  if (!context.options.quiet) {
    for (const Diagnostic& diagnostic : report.diagnostics) {
      context.host.out << formatDiagnostic(path.file, diagnostic, context.host.colour, context.host.personText);
    }
  }
  context.host.out << summaryLine(report) << "\n";
  const bool failed = report.errors() > 0 || (context.options.strict && report.warnings() > 0);
  return failed ? kExitCheckFailed : kExitOk;
}

int commandFix(Context& context) {
  if (tooManyOperands(context, 1)) return kExitUsage;
  const VersePath path = versePathFor(context, pathOperand(context));
  // The report is written once the file is replaced (or, with --dry-run,
  // once it is known): a reader that goes away never stops the edit.
  std::string report;
  // The plan and the check of the fixed file outlive the change: the fixed
  // file is made from the plan while it is written.
  FixPlan plan;
  std::optional<CheckReport> after;
  const int status = editVerseFile(context, path.file, [&](OldVerseFile* old, NewVerseFile& replacement) {
    if (old == nullptr) return failWith(context, kExitUsage, path.file + ": no such file");
    // One pass over the old file gives the plan and the check.
    FixSurvey survey(context.options.force);
    TeeSource surveyed(old->first, [&](std::span<const unsigned char> piece) { survey.feed(piece); });
    CheckReport before = checkVerseSource(surveyed, old->reopen);
    plan = survey.finish();
    settleCount(plan, old->reopen);
    if (plan.refusal) {
      return failWith(context, kExitCheckFailed,
                      path.file + ": " + context.host.personText(*plan.refusal) + std::string(texts::kShapeRefused));
    }
    for (const std::string& change : context.options.dryRun ? plan.plannedChanges : plan.changes) {
      report += path.file + ": " + context.host.personText(change) + "\n";
    }
    // With --force only: what became "?".
    for (const std::string& character : plan.untranslatable) {
      context.host.err << texts::kProgramName << ": " << path.file << ": no code page 437 form for " << character << "\n";
    }
    for (const std::string& line : plan.keptLines) {
      context.host.err << texts::kProgramName << ": " << path.file << ": " << context.host.personText(line) << texts::kKeptLine << "\n";
    }
    if (!plan.changed()) {
      after = std::move(before);
      return kExitOk;
    }
    // What needs a person (signature, colour, a byte 26 in the middle) is
    // reported as check reports it; the rest is repaired all the same. The
    // fixed file must be better than the old one: checked as it would be
    // written (--dry-run), or as it reads back before it replaces the old one.
    const Reopen fixed = [&plan, reopen = old->reopen] { return fixedFile(plan, reopen()); };
    if (context.options.dryRun) {
      after = checkVerseSource(*fixed(), fixed);
      if (!improves(before, *after)) return failWith(context, kExitCheckFailed, fill(texts::kFixNoBetter, {path.file}));
      return kExitOk;
    }
    replacement.bytes = fixed();
    replacement.check = [&, before = std::move(before)](const CheckReport& written) -> std::optional<std::string> {
      if (!improves(before, written)) return fill(texts::kFixNoBetter, {path.file});
      after = written;
      return std::nullopt;
    };
    return kExitOk;
  });
  if (status != kExitOk) return status;
  for (const Diagnostic& diagnostic : after->diagnostics) {
    if (diagnostic.severity == Severity::kError) report += formatDiagnostic(path.file, diagnostic, context.host.colour, context.host.personText);
  }
  if (!plan.changed()) report += path.file + ": nothing to fix\n";
  context.host.out << report;
  return after->errors() > 0 ? kExitCheckFailed : kExitOk;
}

}  // namespace vqt
