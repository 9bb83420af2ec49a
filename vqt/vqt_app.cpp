#include "vqt_app.h"

#include <getopt.h>

#include <cstdlib>
#include <map>

#include "command_context.h"
#include "vqt_texts.h"

namespace vqt {
namespace {

constexpr std::string_view kUsage =
    "Usage: vqt COMMAND [OPTION]... [ARGUMENT]...\n"
    "Check, repair and write the verse file VORQUOTE.VQT of VORLIX.\n"
    "PATH is a verse file or a directory holding VORQUOTE.VQT (default: ./VORQUOTE.VQT).\n"
    "\n"
    "Commands:\n"
    "  check [PATH]              report what VORLIX would do with the file\n"
    "  fix [PATH]                repair what needs no guessing (line ends, UTF-8, count, last @)\n"
    "  add [PATH] REF...         append King James verses (\"John 3:16\", \"Psalms 23:1-3\")\n"
    "  new [-C DIR] REF...       write a new verse file holding these verses\n"
    "  list [PATH]               the verses, numbered, with their first lines\n"
    "  show N [PATH]             verse N as VORLIX shows it\n"
    "  import --fortune FILE     a verse file from a fortune file\n"
    "  export --fortune [PATH]   the verses as a fortune file on standard output\n"
    "  today [PATH]              the verse of the day, the same all day long\n"
    "\n"
    "Options:\n"
    "  -C, --directory=DIR   the directory of the verse file\n"
    "  -f, --file=FILE       read references from FILE, one a line (add, new)\n"
    "      --cls             the new file clears the screen (new, import)\n"
    "      --colour=N        the colour of the new file, 0 to 31 (default 14)\n"
    "      --force           write in spite of untranslatable characters; replace a file\n"
    "      --no-backup       keep no VORQUOTE.BAK of the previous version\n"
    "  -n, --dry-run         list what fix would change, write nothing\n"
    "      --strict          check: warnings count as errors\n"
    "  -q, --quiet           check: print only the summary\n"
    "      --fortune         import and export: the fortune format\n"
    "      --json            today: as JSON\n"
    "      --date=YYYY-MM-DD today: the verse of that day\n"
    "      --screen          today: as VORLIX shows it (banner, colour)\n"
    "  -h, --help            this help\n"
    "  -V, --version         the version\n"
    "\n"
    "Exit status: 0 ok, 1 the verse file has errors or a command was refused, 2 usage or I/O error.\n";

enum OptionId { kCls = 256, kColour, kForce, kNoBackup, kStrict, kFortune, kJson, kDate, kScreen };

const option kLongOptions[] = {
    {"directory", required_argument, nullptr, 'C'}, {"file", required_argument, nullptr, 'f'},
    {"cls", no_argument, nullptr, kCls},            {"colour", required_argument, nullptr, kColour},
    {"color", required_argument, nullptr, kColour}, {"force", no_argument, nullptr, kForce},
    {"no-backup", no_argument, nullptr, kNoBackup}, {"dry-run", no_argument, nullptr, 'n'},
    {"strict", no_argument, nullptr, kStrict},      {"quiet", no_argument, nullptr, 'q'},
    {"fortune", no_argument, nullptr, kFortune},    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},         {"json", no_argument, nullptr, kJson},
    {"date", required_argument, nullptr, kDate},    {"screen", no_argument, nullptr, kScreen},
    {nullptr, 0, nullptr, 0},
};

using Command = int (*)(Context&);

const std::map<std::string, Command, std::less<>>& commands() {
  static const std::map<std::string, Command, std::less<>> table = {
      {"check", commandCheck}, {"fix", commandFix},   {"add", commandAdd},       {"new", commandNew},
      {"list", commandList},   {"show", commandShow}, {"import", commandImport}, {"export", commandExport},
      {"today", commandToday},
  };
  return table;
}

enum class Parsed { kRun, kHelp, kVersion, kError };

Parsed parse(const std::vector<std::string>& arguments, Options& options, std::string& error) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const int argc = static_cast<int>(arguments.size());
  optind = 0;  // a fresh scan (and GNU permutation) on every call
  opterr = 0;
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
      case kJson: options.json = true; break;
      case kDate: options.date = optarg; break;
      case kScreen: options.screen = true; break;
      case 'h': return Parsed::kHelp;
      case 'V': return Parsed::kVersion;
      case ':': error = std::string("option '") + argv[static_cast<std::size_t>(optind - 1)] + "' needs an argument"; return Parsed::kError;
      default: error = std::string("unknown option '") + argv[static_cast<std::size_t>(optind - 1)] + "'"; return Parsed::kError;
    }
  }
  for (int i = optind; i < argc; ++i) options.operands.emplace_back(argv[static_cast<std::size_t>(i)]);
  if (options.operands.empty()) {
    error = "no command given";
    return Parsed::kError;
  }
  options.command = options.operands.front();
  options.operands.erase(options.operands.begin());
  return Parsed::kRun;
}

}  // namespace

int runVqt(const std::vector<std::string>& arguments, VqtHost& host) {
  Context context{host, {}};
  std::string error;
  switch (parse(arguments, context.options, error)) {
    case Parsed::kHelp: host.out << kUsage; return kExitOk;
    case Parsed::kVersion: host.out << texts::kProgramName << " " << VQT_VERSION << "\n"; return kExitOk;
    case Parsed::kError: return failWith(context, kExitUsage, error + "; try 'vqt --help'");
    case Parsed::kRun: break;
  }
  const auto found = commands().find(context.options.command);
  if (found == commands().end()) {
    return failWith(context, kExitUsage, "unknown command '" + context.options.command + "'; try 'vqt --help'");
  }
  return found->second(context);
}

}  // namespace vqt
