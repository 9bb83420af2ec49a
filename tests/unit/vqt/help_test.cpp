// vqt's help: `vqt help` and `vqt --help` the overview of every command;
// `vqt help COMMAND` and `vqt COMMAND --help` that command's usage, its
// options and an example, made from the command table.
#include <gtest/gtest.h>

#include <string>

#include "command_table.h"
#include "vqt_test_support.h"

namespace {

using namespace vqttest;

TEST(VqtHelp, OverviewListsEveryCommandEitherWay) {
  const VqtResult help = runVqtOnHost({"help"});
  ASSERT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(runVqtOnHost({"--help"}).out, help.out);
  EXPECT_EQ(runVqtOnHost({"-h"}).out, help.out);
  for (const vqt::Command& command : vqt::commandTable()) {
    // Each synopsis must stand on a line indented two blanks and be followed by a blank, where its
    // description starts.
    EXPECT_NE(help.out.find("\n  " + std::string(command.synopsis) + " "), std::string::npos) << command.name;
  }
}

TEST(VqtHelp, EachCommandHasItsUsageOptionsAndAnExample) {
  ASSERT_NE(vqt::findCommand("today"), nullptr);
  ASSERT_NE(vqt::findCommand("help"), nullptr);
  for (const vqt::Command& command : vqt::commandTable()) {
    const std::string name(command.name);
    const VqtResult help = runVqtOnHost({"help", name});
    ASSERT_EQ(help.status, 0) << name << ": " << help.err;
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with("Usage: vqt " + std::string(command.synopsis) + "\n")) << help.out;
    // The example runs this very command.
    EXPECT_NE(help.out.find("\nExample:\n  vqt " + name), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("\n  -h, --help "), std::string::npos) << help.out;
    // Each option the row names has its line, and no other command's option does.
    std::string_view options = command.options;
    while (!options.empty()) {
      const std::size_t blank = options.find(' ');
      const std::string option(options.substr(0, blank));
      EXPECT_NE(help.out.find("--" + option), std::string::npos) << name << " lacks --" << option;
      options = blank == std::string_view::npos ? std::string_view() : options.substr(blank + 1);
    }
    // --fortune may appear only in the help of a command whose row names it.
    if (command.options.find("fortune") == std::string_view::npos) {
      EXPECT_EQ(help.out.find("--fortune"), std::string::npos) << name;
    }
    // Both ways of asking give the same, wherever --help stands.
    EXPECT_EQ(runVqtOnHost({name, "--help"}).out, help.out) << name;
    EXPECT_EQ(runVqtOnHost({"--help", name}).out, help.out) << name;
    EXPECT_EQ(runVqtOnHost({name, "some-operand", "--help"}).out, help.out) << name;
  }
}

TEST(VqtHelp, TodaysHelpNamesItsOwnOptions) {
  const VqtResult help = runVqtOnHost({"today", "--help"});
  // The whole text is pinned, so any change to column widths or wording of the today row shows up
  // here.
  EXPECT_EQ(help.out,
            "Usage: vqt today [PATH]\n"
            "The verse of the day, the same all day long.\n"
            "\n"
            "Options:\n"
            "  -C, --directory=DIR   the directory of the verse file\n"
            "      --json            today: the verse as JSON\n"
            "      --date=YYYY-MM-DD today: the verse of that day\n"
            "      --screen          today: the verse as VORLIX shows it (banner, colour)\n"
            "  -h, --help            this help\n"
            "\n"
            "Example:\n"
            "  vqt today --json /usr/share/vorlix\n"
            "\n"
            "The manual (man vqt) tells the rest, with more examples.\n");
}

// The manual has a section for every command, with an example that runs it.
TEST(VqtHelp, TheManualHasASectionWithExamplesPerCommand) {
  // The manual is read from the source tree.
  const std::string manual = readFile(std::string(VORLIX_SOURCE_DIR) + "/docs/vqt.1");
  ASSERT_NE(manual, "");
  for (const vqt::Command& command : vqt::commandTable()) {
    const std::string name(command.name);
    std::size_t section = manual.find("\n.SS \"" + name + " ");
    if (section == std::string::npos) section = manual.find("\n.SS \"" + name + "\"\n");  // a command without arguments
    ASSERT_NE(section, std::string::npos) << "no section for " << name;
    // A section runs to the next line starting ".S", the next heading; with none, substr takes the
    // rest of the manual.
    const std::size_t next = manual.find("\n.S", section + 1);
    const std::string body = manual.substr(section, next - section);
    EXPECT_NE(body.find("\n.EX\nvqt " + name), std::string::npos) << "no example in the section of " << name;
  }
}

TEST(VqtHelp, UnknownCommandsAndExtraWordsAreUsageErrors) {
  // --bogus is reported even though --help comes first, so help does not hide a bad option.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"help", "frobnicate"}, "vqt: unknown command 'frobnicate'; try 'vqt help'\n"},
      {{"frobnicate", "--help"}, "vqt: unknown command 'frobnicate'; try 'vqt help'\n"},
      {{"help", "check", "fix"}, "vqt: help takes one command; try 'vqt help'\n"},
      {{"check", "--help", "--bogus"}, "vqt: unknown option '--bogus'; try 'vqt --help'\n"},
  };
  for (const auto& [arguments, error] : cases) {
    const VqtResult result = runVqtOnHost(arguments);
    // Usage errors exit 2, write only the message to stderr and nothing to stdout.
    EXPECT_EQ(result.status, 2) << ::testing::PrintToString(arguments);
    EXPECT_EQ(result.err, error);
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
