/*
 * Keeps the table of commands and the table of option help lines, and builds from them the lookup
 * by name, the text of `vqt --help` and each command's own help. The overview walks every command
 * row, aligning its summary in one column, then prints every option line and the exit statuses. A
 * command's help prints only the option lines whose long name is a word of that row's options
 * string, always adding the line for help. Both texts follow the tables' order, not the order a
 * row names its options in.
 */
#include "command_table.h"

#include <algorithm>
#include <cctype>

#include "commands.h"
#include "vqt_texts.h"

namespace vqt {
namespace {

// The rows in the order the overview lists them. Each word of a row's options must equal a name in
// kOptionLines exactly; a word with no such line prints nothing. Each summary starts in lower case
// without a final period, because commandHelp capitalises it and adds the period, and must not be
// empty, since commandHelp reads its first byte.
constexpr Command kCommands[] = {
    {"check", "check [PATH]", "report what VORLIX would do with the file", "directory strict quiet",
     "vqt check ~/verses", commandCheck},
    {"fix", "fix [PATH]", "repair what needs no guessing (line ends, UTF-8, count, last @)",
     "directory dry-run force no-backup", "vqt fix --dry-run ~/verses", commandFix},
    {"add", "add [PATH] REF...", "append verses of an installed Bible",
     "directory file bible force no-backup", "vqt add \"John 3:16\" \"Psalms 23:1-3\"", commandAdd},
    {"new", "new [-C DIR] REF...", "write a new verse file holding these verses",
     "directory file bible cls colour force no-backup", "vqt new -C ~/verses --bible RV1909 \"Salmos 23\"", commandNew},
    {"bibles", "bibles", "list the installed Bibles", "", "vqt bibles",
     commandBibles},
    {"list", "list [PATH]", "the verses, numbered, with their first lines", "directory", "vqt list", commandList},
    {"show", "show N [PATH]", "verse N as VORLIX shows it", "directory", "vqt show 3", commandShow},
    {"import", "import --fortune FILE", "a verse file from a fortune file", "fortune directory cls colour force no-backup",
     "vqt import --fortune -C ~/verses quotes", commandImport},
    {"export", "export --fortune [PATH]", "the verses as a fortune file on standard output", "fortune directory",
     "vqt export --fortune > verses && strfile verses", commandExport},
    {"today", "today [PATH]", "the verse of the day, the same all day long", "directory json date screen",
     "vqt today --json /usr/share/vorlix", commandToday},
    {kHelpCommand, "help [COMMAND]", "the overview of the commands, or one command's usage, options and an example", "",
     "vqt help today", commandHelpCommand},
};

// Each option's line in the help, under its long name.
struct OptionLine {
  std::string_view name;
  std::string_view line;
};

// Printed whole, in this order, by the overview; each line carries its own line end. No row's
// options name "version", so that line appears only in the overview, while "help" is added to
// every command's help.
constexpr OptionLine kOptionLines[] = {
    {"directory", "  -C, --directory=DIR   the directory of the verse file\n"},
    {"file", "  -f, --file=FILE       read references from FILE, one a line (add, new)\n"},
    {"bible", "      --bible=NAME      the Bible to quote (see 'vqt bibles'; default KJV)\n"},
    {"cls", "      --cls             the new file clears the screen (new, import)\n"},
    {"colour", "      --colour=N        the colour of the new file, 0 to 31 (default 14)\n"},
    {"force", "      --force           write in spite of untranslatable characters; replace a file\n"},
    {"no-backup", "      --no-backup       keep no VORQUOTE.BAK of the previous version\n"},
    {"dry-run", "  -n, --dry-run         list what fix would change, write nothing\n"},
    {"strict", "      --strict          check: warnings count as errors\n"},
    {"quiet", "  -q, --quiet           check: print only the summary\n"},
    {"fortune", "      --fortune         import and export: the fortune format\n"},
    {"json", "      --json            today: the verse as JSON\n"},
    {"date", "      --date=YYYY-MM-DD today: the verse of that day\n"},
    {"screen", "      --screen          today: the verse as VORLIX shows it (banner, colour)\n"},
    {"help", "  -h, --help            this help\n"},
    {"version", "  -V, --version         the version\n"},
};

// The overview's column where a command's summary starts.
constexpr std::size_t kSummaryColumn = 28;

// Splits the options on single blanks and compares whole words, so "force" does not match
// "no-backup". For "directory dry-run force no-backup" and "force", the words tried are directory,
// dry-run, then force, which matches. An empty options string matches nothing.
bool takesOption(const Command& command, std::string_view name) {
  std::string_view rest = command.options;
  while (!rest.empty()) {
    const std::size_t blank = rest.find(' ');
    if (rest.substr(0, blank) == name) return true;
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  }
  return false;
}

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const Command> commandTable() { return kCommands; }

// A linear, case-sensitive search for the exact name; with two rows of one name the first would
// win.
const Command* findCommand(std::string_view name) {
  const auto found = std::find_if(std::begin(kCommands), std::end(kCommands), [name](const Command& c) { return c.name == name; });
  return found == std::end(kCommands) ? nullptr : found;
}

std::string overview() {
  std::string out(texts::kUsageHead);
  out += "\nCommands:\n";
  for (const Command& command : kCommands) {
    std::string line = "  " + std::string(command.synopsis);
    // Pads to column 28, or to one blank past a longer synopsis. "  check [PATH]" is 14 bytes and
    // grows to 28; a 30-byte line would grow to 31, so the summary is never glued to the synopsis.
    line.resize(std::max(kSummaryColumn, line.size() + 1), ' ');
    out += line + std::string(command.summary) + "\n";
  }
  out += "\nOptions:\n";
  for (const OptionLine& option : kOptionLines) out += option.line;
  out += "\n";
  out += texts::kExitStatuses;
  return out;
}

std::string commandHelp(const Command& command) {
  std::string summary(command.summary);
  // The cast to unsigned char keeps toupper defined for bytes above 127.
  summary.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(summary.front())));
  std::string out = "Usage: vqt " + std::string(command.synopsis) + "\n" + summary + ".\n";
  out += "\nOptions:\n";
  for (const OptionLine& option : kOptionLines) {
    // Kept in kOptionLines' order; "help" is printed even though no row names it.
    if (takesOption(command, option.name) || option.name == "help") out += option.line;
  }
  out += "\nExample:\n  " + std::string(command.example) + "\n";
  out += texts::kMoreHelp;
  return out;
}

}  // namespace vqt
