/*
 * Turns the raw command tail into the verse file's path: the tail is cut, trimmed and upper-cased
 * first, then joined with versecore::kVerseFileName.
 */
#include "vorlix_path.h"

#include "versecore/text_input_file.h"

namespace vorlix {

std::string takeCommandTail(std::string_view commandTail) {
  // The view has length 2 so that NUL is searched for too; with neither CR nor NUL, npos keeps the
  // whole tail.
  const std::size_t end = commandTail.find_first_of(std::string_view("\r\0", 2));
  std::string_view tail = commandTail.substr(0, end);
  const std::size_t start = tail.find_first_not_of(' ');
  // For example, "  c:\vorlix" followed by CR becomes C:\VORLIX, and an all-blank tail becomes
  // empty.
  tail = start == std::string_view::npos ? std::string_view() : tail.substr(start);
  std::string taken(tail);
  for (char& c : taken) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return taken;
}

std::string composeVersePath(std::string_view pathPrefix) {
  if (pathPrefix.empty()) return std::string(versecore::kVerseFileName);
  std::string path(pathPrefix);
  if (path.back() != '\\') path += '\\';
  path += versecore::kVerseFileName;
  return path;
}

std::string versePathForTail(std::string_view commandTail) { return composeVersePath(takeCommandTail(commandTail)); }

}  // namespace vorlix
