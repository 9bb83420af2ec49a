#include "command_context.h"

#include <csignal>
#include <cstring>

#include "file_host.h"
#include "verse_file_edit.h"
#include "versecore/cp437.h"
#include "versecore/text_input_file.h"
#include "vqt_texts.h"

namespace vqt {

VersePath versePathFor(Context& context, const std::optional<std::string>& operand) {
  const std::string name(versecore::kVerseFileName);
  if (!operand) {
    if (context.options.directory) return {*context.options.directory + "/" + name, *context.options.directory};
    return {name, ""};
  }
  FileFacts facts;
  context.host.files.inspect(*operand, facts);
  if (facts.directory) return {*operand + "/" + name, *operand};
  const std::size_t slash = operand->rfind('/');
  return {*operand, slash == std::string::npos ? "" : operand->substr(0, slash == 0 ? 1 : slash)};
}

int failWith(Context& context, int status, const std::string& message) {
  context.host.err << texts::kProgramName << ": " << message << "\n";
  return status;
}

int editVerseFile(Context& context, const std::string& path, const FileChange& change) {
  VerseFileEdit edit(context.host.files, path);
  std::string reason;
  if (!edit.begin(reason)) return failWith(context, kExitUsage, reason);
  std::string replacement;
  const int status = change(edit.exists() ? &edit.bytes() : nullptr, replacement);
  if (status != kExitOk) return status;
  if (edit.exists() && replacement == edit.bytes()) return kExitOk;
  int signal = 0;
  if (!edit.replace(replacement, !context.options.noBackup, reason, signal)) {
    failWith(context, kExitUsage, reason + "; " + edit.targetPath() + " is unchanged");
    if (signal != 0) endBySignal(signal);
    return kExitUsage;
  }
  if (signal != 0) endBySignal(signal);
  return kExitOk;
}

bool readWholeFile(Context& context, const std::string& path, std::string& bytes) {
  if (const int error = context.host.files.readFile(path, bytes)) {
    failWith(context, kExitUsage, path + ": " + std::strerror(error));
    return false;
  }
  return true;
}

std::string shownText(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte >= 127) {
      versecore::appendCp437Utf8(out, byte);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace vqt
