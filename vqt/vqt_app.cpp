/*
 * Turns the argument list into Options with getopt_long, then runs the command that the first
 * operand names, using a Context built on the host. parse reports one of three results, and runVqt
 * maps a usage error or an unknown command to kExitUsage through failWith. getopt's globals
 * (optind, optarg, optopt, opterr) are shared state, so parse resets them on each call and
 * optionNamed reads them right after a refusal. ConversionUnavailable thrown by a command also
 * ends with kExitUsage; every other exception passes through.
 */
#include "vqt_app.h"

#include <getopt.h>

#include <algorithm>
#include <cstdlib>

#include "code_page.h"
#include "command_context.h"
#include "command_table.h"
#include "vqt_texts.h"

namespace vqt {
namespace {

// Long-only ids start at 256 so that none equals the char value of a short option letter;
// optionNamed relies on this when it treats optopt below 256 as a letter.
enum OptionId { kCls = 256, kColour, kForce, kNoBackup, kStrict, kFortune, kJson, kDate, kScreen, kBible };

// "colour" and "color" share one id. getopt_long needs the all-zero entry at the end to know where
// the table stops.
const option kLongOptions[] = {
    {"directory", required_argument, nullptr, 'C'}, {"file", required_argument, nullptr, 'f'},
    {"cls", no_argument, nullptr, kCls},            {"colour", required_argument, nullptr, kColour},
    {"color", required_argument, nullptr, kColour}, {"force", no_argument, nullptr, kForce},
    {"no-backup", no_argument, nullptr, kNoBackup}, {"dry-run", no_argument, nullptr, 'n'},
    {"strict", no_argument, nullptr, kStrict},      {"quiet", no_argument, nullptr, 'q'},
    {"fortune", no_argument, nullptr, kFortune},    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},         {"json", no_argument, nullptr, kJson},
    {"date", required_argument, nullptr, kDate},    {"screen", no_argument, nullptr, kScreen},
    {"bible", required_argument, nullptr, kBible}, {nullptr, 0, nullptr, 0},
};

// The option getopt_long has just refused: a short one by its letter (it may
// be bundled, "-dq"), a long one as written.
std::string optionNamed(const std::vector<char*>& argv) {
  // argv[optind - 1] is the argument getopt_long was reading when it refused. For "-dq", last is
  // "-dq" and optopt is 'd', giving "-d"; when optind is 0 or that slot is the terminating null,
  // last is empty.
  const std::string last = optind > 0 && argv[static_cast<std::size_t>(optind - 1)] != nullptr
                               ? argv[static_cast<std::size_t>(optind - 1)]
                               : "";
  // Checked before optopt so that a long option is named as written, with anything from '=' on cut
  // off: "--date" from "--dat=x" stays "--dat".
  if (last.starts_with("--")) return last.substr(0, last.find('='));
  if (optopt > 0 && optopt < 256) return std::string("-") + static_cast<char>(optopt);
  return last;
}

enum class Parsed { kRun, kVersion, kError };

// Fills `options` as it scans, so on kError the options may be partly set; `error` is written only
// on kError.
Parsed parse(const std::vector<std::string>& arguments, Options& options, std::string& error) {
  std::vector<char*> argv;
  // argv points into the strings of `arguments`, which must outlive the scan; GNU permutation
  // reorders only these pointers.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  // The null slot follows the argv convention and is what optionNamed checks for.
  argv.push_back(nullptr);
  const int argc = static_cast<int>(arguments.size());
  optind = 0;  // a fresh scan (and GNU permutation) on every call
  // opterr 0 keeps getopt_long silent. The leading ':' in the option string makes a missing
  // argument return ':' rather than '?', which gives the two different messages below.
  opterr = 0;
  bool help = false;
  int c;
  while ((c = ::getopt_long(argc, argv.data(), ":C:f:nqhV", kLongOptions, nullptr)) != -1) {
    switch (c) {
      case 'C': options.directory = optarg; break;
      case 'f': options.referenceFile = optarg; break;
      case kCls: options.clearScreen = true; break;
      case kColour: {
        char* end = nullptr;
        const long value = std::strtol(optarg, &end, 10);
        if (*optarg == '\0' || *end != '\0' || value < 0 || value > 31) {
          error = std::string("--colour wants a number from 0 to 31, not '") + optarg + "'";
          return Parsed::kError;
        }
        options.color = static_cast<int>(value);
        break;
      }
      case kForce: options.force = true; break;
      case kNoBackup: options.noBackup = true; break;
      case 'n': options.dryRun = true; break;
      case kStrict: options.strict = true; break;
      case 'q': options.quiet = true; break;
      case kFortune: options.fortune = true; break;
      case kBible: options.bible = optarg; break;
      case kJson: options.json = true; break;
      case kDate: options.date = optarg; break;
      case kScreen: options.screen = true; break;
      // --help wins over everything but a usage error: `vqt add --help`
      // gives add's own help, so the command is looked for first.
      case 'h': help = true; break;
      // Returns at once, so later arguments are not scanned; an error met earlier in the scan has
      // already returned.
      case 'V': return Parsed::kVersion;
      case ':': error = "option '" + optionNamed(argv) + "' needs an argument"; return Parsed::kError;
      default: error = "unknown option '" + optionNamed(argv) + "'"; return Parsed::kError;
    }
  }
  // After the scan optind is the first operand. Permutation has moved the operands to the end, so
  // "vqt add -q X" yields add and X.
  for (int i = optind; i < argc; ++i) options.operands.emplace_back(argv[static_cast<std::size_t>(i)]);
  if (help) {
    // `vqt --help` is `vqt help`; `vqt COMMAND --help` is `vqt help COMMAND`.
    options.operands.resize(std::min<std::size_t>(options.operands.size(), 1));
    options.operands.insert(options.operands.begin(), std::string(kHelpCommand));
  }
  if (options.operands.empty()) {
    error = "no command given";
    return Parsed::kError;
  }
  // The command name leaves the operand list, so commands see only their own arguments.
  options.command = options.operands.front();
  options.operands.erase(options.operands.begin());
  return Parsed::kRun;
}

}  // namespace

int runVqt(const std::vector<std::string>& arguments, VqtHost& host) {
  Context context{host, {}};
  std::string error;
  switch (parse(arguments, context.options, error)) {
    case Parsed::kVersion: host.out << texts::kProgramName << " " << VQT_VERSION << "\n"; return kExitOk;
    case Parsed::kError: return failWith(context, kExitUsage, error + "; try 'vqt --help'");
    case Parsed::kRun: break;
  }
  // findCommand gives nullptr for a name the table lacks.
  const Command* command = findCommand(context.options.command);
  if (command == nullptr) {
    return failWith(context, kExitUsage, "unknown command '" + context.options.command + "'; try 'vqt --help'");
  }
  try {
    return command->function(context);
  } catch (const ConversionUnavailable& error) {
    // iconv without its code page converter: nothing was written.
    return failWith(context, kExitUsage, std::string(error.what()) + "; nothing written");
  }
}

}  // namespace vqt
