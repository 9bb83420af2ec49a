// The vqt program: its command line (getopt_long), its commands and their
// exit statuses, over the host it is given, so that tests can run every
// command on fakes. main.cpp hands it the real host.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace versecore {
class TextScreen;
}

namespace vqt {

class DayClock;
class FileHost;
class VerseSource;
class VorlixNameProbe;

inline constexpr std::string_view kModuleName = "VQT";
inline constexpr int kExitOk = 0;
inline constexpr int kExitCheckFailed = 1;
inline constexpr int kExitUsage = 2;

using ScreenUser = std::function<void(versecore::TextScreen&)>;
// Code page 437 bytes as text for the person reading standard output.
using PersonText = std::function<std::string(std::string_view codePageBytes)>;

struct VqtHost {
  FileHost& files;
  VerseSource& verses;  // the installed Bibles, for add and new
  VorlixNameProbe& probe;
  std::ostream& out;
  std::ostream& err;
  bool colour = false;  // standard output is a terminal
  // Runs `use` with the process's text screen (for show).
  std::function<void(const ScreenUser& use)> withScreen;
  const DayClock& clock;  // today's local date
  PersonText personText;  // verse lines for a person: the locale's glyphs
  // The user's language for book names (userLanguage(): LC_ALL, LC_MESSAGES, LANG).
  std::string language;
};

// Runs vqt with `arguments` (the program's name first) and returns its exit status.
int runVqt(const std::vector<std::string>& arguments, VqtHost& host);

}  // namespace vqt
