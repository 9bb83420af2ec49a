/*
 * Six of the table's command functions; each does no work and ends at once through failWith with
 * status 2 and the text "not yet".
 */
#include "command_context.h"
namespace vqt {
int commandAdd(Context& c) { return failWith(c, 2, "not yet"); }
int commandNew(Context& c) { return failWith(c, 2, "not yet"); }
int commandList(Context& c) { return failWith(c, 2, "not yet"); }
int commandShow(Context& c) { return failWith(c, 2, "not yet"); }
int commandImport(Context& c) { return failWith(c, 2, "not yet"); }
int commandExport(Context& c) { return failWith(c, 2, "not yet"); }
}
