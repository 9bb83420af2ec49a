// vqt bibles: the installed Bibles that --bible can name, one a line:
// abbreviation, module name, language, description; the default marked.
#include "bible_choice.h"
#include "command_context.h"
#include "commands.h"
#include "verse_source.h"

namespace vqt {

int commandBibles(Context& context) {
  if (!context.options.operands.empty()) return failWith(context, kExitUsage, "bibles takes no argument; try 'vqt --help'");
  const std::vector<BibleModule> bibles = context.host.verses.bibles();
  if (bibles.empty()) {
    std::string error;
    chooseBible(bibles, std::nullopt, error);
    return failWith(context, kExitCheckFailed, error);
  }
  context.host.out << bibleListing(bibles);
  return kExitOk;
}

}  // namespace vqt
