// What every command of vqt works with: the parsed options, the host, and
// the helpers they share (naming the verse file, reporting a failure,
// carrying out a safe edit of a file).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "verse_file_edit.h"
#include "vqt_app.h"

namespace vqt {

struct VerseFileReading;

struct Options {
  std::string command;
  std::vector<std::string> operands;
  std::optional<std::string> directory;  // -C DIR
  std::optional<std::string> referenceFile;  // -f FILE
  std::optional<std::string> bible;          // --bible NAME
  std::optional<int> color;
  bool clearScreen = false;
  bool noBackup = false;
  bool force = false;
  bool dryRun = false;
  bool strict = false;
  bool quiet = false;
  bool fortune = false;
  bool json = false;                // today: JSON
  bool screen = false;              // today: as VORLIX shows it
  std::optional<std::string> date;  // today: --date YYYY-MM-DD
};

struct Context {
  VqtHost& host;
  Options options;
};

// The verse file a command works on, and the command tail VORLIX would be
// given for its directory.
struct VersePath {
  std::string file;
  std::string vorlixTail;
};

// PATH (a verse file or a directory holding VORQUOTE.VQT), else -C DIR,
// else the current directory. In a directory the verse file is found as
// VORLIX finds it (a "vorquote.vqt" will do); the directories on the way are
// taken as the host names them.
VersePath versePathFor(Context& context, const std::optional<std::string>& operand);

// Writes "vqt: MESSAGE" to standard error and returns `status`.
int failWith(Context& context, int status, const std::string& message);

// The file an edit changes, as it is: read once from `first`, from its first
// byte, and as often again as needed through `reopen`. A read that fails
// throws ReadFailed.
struct OldVerseFile {
  versecore::ByteSource& first;
  Reopen reopen;
};
// What a change makes of it: the new file's bytes, none when the file stays
// as it is, and what they must pass once written and read back.
struct NewVerseFile {
  std::unique_ptr<versecore::ByteSource> bytes;
  WrittenCheck check;
};

// Takes the lock, opens the file, asks `change` for the new bytes (`old` is
// null when the file does not exist) and writes them safely when there are
// any. `change` returns an exit status; anything but 0 stops the edit
// unwritten.
using FileChange = std::function<int(OldVerseFile* old, NewVerseFile& replacement)>;
// A new file held whole (small files made from nothing: new, import).
NewVerseFile wholeFile(std::string bytes);
int editVerseFile(Context& context, const std::string& path, const FileChange& change);

// Shows the verse of `reading` whose text lines are `lines` as VORLIX shows
// it when its pick is that verse: the screen cleared when line 2 asks, the
// banner in bright white, two empty lines and the verse in the file's colour.
void showAsVorlix(Context& context, const VerseFileReading& reading, const std::vector<std::string>& lines);

// The bytes of a file named on the command line; false (after reporting) when
// it cannot be read.
bool readWholeFile(Context& context, const std::string& path, std::string& bytes);

}  // namespace vqt
