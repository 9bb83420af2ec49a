// vqt's commands, one row each: the name typed, the synopsis and the one line
// that tell what it does, the options it takes, an example, and the function
// that runs it. The dispatch (vqt_app.cpp), the overview of `vqt --help` and
// each command's own help are all made from this one table: a new command is
// one row here and its function.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vqt {

struct Context;

// The command that prints help; `vqt --help` runs it too.
inline constexpr std::string_view kHelpCommand = "help";

struct Command {
  std::string_view name;      // "check"
  std::string_view synopsis;  // what follows "vqt " in the overview: "check [PATH]"
  std::string_view summary;   // what it does, in one line
  std::string_view options;   // the long names of the options it takes, blank-separated
  std::string_view example;   // a whole command line
  int (*function)(Context&);
};

// The commands in the order the overview lists them.
std::span<const Command> commandTable();

// The row of `name`; null when there is none.
const Command* findCommand(std::string_view name);

// The text of `vqt --help`: the usage line, the commands, every option, the
// exit statuses.
std::string overview();

// One command's own help: its usage line, what it does, its options, an example.
std::string commandHelp(const Command& command);

}  // namespace vqt
