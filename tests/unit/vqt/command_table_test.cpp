// vqt's command table: the dispatch finds every row, the overview lists every
// command at its column, and each command's own help names exactly the
// options the row gives, every one of them an option vqt knows.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "command_table.h"

namespace {

std::string_view::size_type count(std::string_view text, std::string_view part) {
  std::string_view::size_type n = 0;
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The help line of option --`name` in the options section of `help`; empty
// when it has none.
std::string optionLine(std::string_view help, std::string_view name) {
  const auto section = help.find("\nOptions:\n");
  if (section == std::string_view::npos) return "";
  std::string_view rest = help.substr(section + 10);
  while (!rest.empty() && rest.front() != '\n') {
    const std::string_view line = rest.substr(0, rest.find('\n') + 1);
    const auto at = line.find("--" + std::string(name));
    const auto after = at + 2 + name.size();
    if (at != std::string_view::npos && after < line.size() && (line[after] == ' ' || line[after] == '=')) {
      return std::string(line);
    }
    rest.remove_prefix(line.size());
  }
  return "";
}

TEST(VqtCommandTable, EveryRowIsDispatchedListedAndHelped) {
  const std::string overview = vqt::overview();
  for (const vqt::Command& command : vqt::commandTable()) {
    EXPECT_EQ(vqt::findCommand(command.name), &command) << command.name;
    // The command's name, then its arguments if it takes any.
    EXPECT_TRUE(command.synopsis == command.name || command.synopsis.starts_with(std::string(command.name) + " "))
        << command.name;
    std::string row = "  " + std::string(command.synopsis);
    row.resize(28, ' ');
    EXPECT_EQ(count(overview, row + std::string(command.summary) + "\n"), 1u) << command.name;

    const std::string help = vqt::commandHelp(command);
    EXPECT_TRUE(help.starts_with("Usage: vqt " + std::string(command.synopsis) + "\n")) << help;
    EXPECT_NE(help.find("  " + std::string(command.example) + "\n"), std::string::npos) << help;
    std::string_view options = command.options;
    while (!options.empty()) {
      const auto blank = options.find(' ');
      const std::string_view option = options.substr(0, blank);
      const std::string line = optionLine(overview, option);
      EXPECT_FALSE(line.empty()) << command.name << ": --" << option << " is no option of vqt";
      EXPECT_EQ(optionLine(help, option), line) << command.name << ": --" << option;
      options = blank == std::string_view::npos ? std::string_view() : options.substr(blank + 1);
    }
    EXPECT_EQ(optionLine(help, "version"), "") << command.name;
  }
  EXPECT_EQ(vqt::findCommand("frobnicate"), nullptr);
}

}  // namespace
