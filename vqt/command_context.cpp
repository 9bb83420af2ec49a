/*
 * Finds the verse file a command works on, reports failures, and wraps a locked, checked
 * replacement of a verse file. versePathFor turns an operand or -C DIR into the file plus the
 * directory tail VORLIX would be given, looking inside a directory with verseFileIn. editVerseFile
 * runs editInPlace, which begins a VerseFileEdit, hands the change callback the old file (or null)
 * and writes what it returns, and then ends the process by a signal that arrived during the edit.
 */
#include "command_context.h"

#include <algorithm>
#include <csignal>
#include <cstring>

#include "file_host.h"
#include "verse_file_edit.h"
#include "view_source.h"
#include "versecore/file_name.h"
#include "versecore/text_input_file.h"
#include "vqt_texts.h"

namespace vqt {

namespace {

// The verse file in `directory` as VORLIX finds it: VORQUOTE.VQT itself, else
// the first entry whose name or 8.3 form is VORQUOTE.VQT (vorquote.vqt, say).
std::string verseFileIn(Context& context, const std::string& directory) {
  const std::string name(versecore::kVerseFileName);
  // An empty directory means the current one, so names stay relative: directory "a" gives
  // "a/VORQUOTE.VQT", "" gives "VORQUOTE.VQT".
  const std::string prefix = directory.empty() ? "" : directory + "/";
  FileFacts facts;
  context.host.files.inspect(prefix + name, facts);
  std::vector<std::string> entries;
  // The directory is listed only when the exact name is missing; sorting makes the pick among
  // several matching entries independent of listing order. If the listing fails or nothing
  // matches, the exact name is returned, so the later open reports it.
  if (!facts.exists && context.host.files.listDirectory(directory.empty() ? "." : directory, entries) == 0) {
    std::sort(entries.begin(), entries.end());
    if (const std::optional<std::string> found = versecore::chooseEntry(name, entries)) return prefix + *found;
  }
  return prefix + name;
}

}  // namespace

VersePath versePathFor(Context& context, const std::optional<std::string>& operand) {
  if (!operand) {
    const std::string directory = context.options.directory.value_or("");
    return {verseFileIn(context, directory), directory};
  }
  FileFacts facts;
  context.host.files.inspect(*operand, facts);
  if (facts.directory) return {verseFileIn(context, *operand), *operand};
  const std::size_t slash = operand->rfind('/');
  // The tail keeps a root directory as "/": "/x.vqt" gives "/", "a/b/x.vqt" gives "a/b", and
  // "x.vqt" gives "".
  return {*operand, slash == std::string::npos ? "" : operand->substr(0, slash == 0 ? 1 : slash)};
}

int failWith(Context& context, int status, const std::string& message) {
  context.host.out.flush();  // what came before the message shows before it
  context.host.err << texts::kProgramName << ": " << message << "\n";
  return status;
}

namespace {

// Exit 1 when the edit refuses, 2 for other failures; a nonzero status from `change`, or no new
// bytes, returns with the file untouched.
int editInPlace(Context& context, const std::string& path, const FileChange& change) {
  VerseFileEdit edit(context.host.files, path, EditPolicy{context.options.force});
  std::string reason;
  if (!edit.begin(reason)) return failWith(context, edit.refused() ? kExitCheckFailed : kExitUsage, reason);
  std::optional<OldVerseFile> old;
  // The old file is offered only while the edit is open: the pointer given to `change` does not
  // outlive this call.
  if (edit.exists()) old.emplace(OldVerseFile{edit.oldFile(), edit.reopen()});
  NewVerseFile replacement;
  int signal = 0;
  try {
    const int status = change(old ? &*old : nullptr, replacement);
    if (status != kExitOk) return status;
    if (!replacement.bytes) return kExitOk;
    if (edit.replace(*replacement.bytes, replacement.check, !context.options.noBackup, reason, signal)) return kExitOk;
  } catch (const ReadFailed& failed) {
    return failWith(context, kExitUsage, edit.targetPath() + ": " + std::strerror(failed.error));
  }
  if (edit.refused()) return failWith(context, kExitCheckFailed, reason);
  return failWith(context, kExitUsage, reason + "; " + edit.targetPath() + " is unchanged");
}

}  // namespace

NewVerseFile wholeFile(std::string bytes) { return {std::make_unique<HeldSource>(std::move(bytes)), {}}; }

int editVerseFile(Context& context, const std::string& path, const FileChange& change) {
  const int status = editInPlace(context, path, change);
  // The edit is over (temporary file removed, lock released): a signal that
  // came meanwhile now ends the process, as it would have at once.
  if (const int signal = context.host.files.pendingSignal()) endBySignal(signal);
  return status;
}

bool readWholeFile(Context& context, const std::string& path, std::string& bytes) {
  if (const int error = context.host.files.readFile(path, bytes)) {
    failWith(context, kExitUsage, path + ": " + std::strerror(error));
    return false;
  }
  return true;
}

}  // namespace vqt
