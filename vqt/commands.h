// The functions of vqt's commands, one per row of the command table; each
// returns the exit status. They live in the command_*.cpp files.
#pragma once

namespace vqt {

struct Context;

int commandCheck(Context& context);
int commandFix(Context& context);
int commandAdd(Context& context);
int commandNew(Context& context);
int commandList(Context& context);
int commandShow(Context& context);
int commandImport(Context& context);
int commandExport(Context& context);
int commandToday(Context& context);
int commandHelpCommand(Context& context);  // vqt help [COMMAND]
int commandBibles(Context& context);

}  // namespace vqt
