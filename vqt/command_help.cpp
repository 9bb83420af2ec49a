// vqt help [COMMAND] (and vqt --help, vqt COMMAND --help): the overview of
// every command, or one command's usage, options and an example, both made
// from the command table.
#include "command_context.h"
#include "command_table.h"
#include "commands.h"

namespace vqt {

int commandHelpCommand(Context& context) {
  const std::vector<std::string>& operands = context.options.operands;
  if (operands.size() > 1) return failWith(context, kExitUsage, "help takes one command; try 'vqt help'");
  if (operands.empty()) {
    context.host.out << overview();
    return kExitOk;
  }
  const Command* command = findCommand(operands.front());
  if (command == nullptr) return failWith(context, kExitUsage, "unknown command '" + operands.front() + "'; try 'vqt help'");
  context.host.out << commandHelp(*command);
  return kExitOk;
}

}  // namespace vqt
