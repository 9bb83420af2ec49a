// Both programs as processes on hostile verse files and command lines: random
// bytes, an overlong line (also at the start of a 1 GiB file), a FIFO that
// delivers the header slowly, a directory and symbolic-link loops in place of
// the verse file, an unreadable file, a 100 KB command line, ESC sequences and
// every byte value inside a verse, and an output pipe closed early. Every
// output is compared byte for byte (the report's code address masked).
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "run_binary.h"
#include "temp_dir.h"
#include "test_text.h"
#include "versecore/text_input_file.h"
#include "vorlix_banner.h"
#include "vorlix_texts.h"
#include "vortally_texts.h"

namespace {

using testsupport::TempDir;

using testsupport::kMaskedAddress;
using testsupport::maskAddress;
using testsupport::repeated;

template <std::size_t N>
std::string linesOf(const std::array<std::string_view, N>& message) {
  std::string bytes;
  for (std::string_view line : message) bytes += std::string(line) + "\r\n";
  return bytes;
}

// VORLIX's handler passes the error on: its empty line, then the report.
std::string vorlixReport(const std::string& message) {
  return "\r\n\r\n" + message + " in line 1000 of module VORLIX   at address " + kMaskedAddress + "\r\n";
}

std::string vortallyReport(const std::string& message) {
  return "\r\n" + message + " in module VORTALLY at address " + kMaskedAddress + "\r\n";
}

// A message of VORLIX's handler: its empty line, then the message.
template <std::size_t N>
std::string vorlixExplains(const std::array<std::string_view, N>& message) {
  return "\r\n" + linesOf(message);
}

std::string total(int count) {
  return std::string(vortally::kCountCaption) + " " + std::to_string(count) + " \r\n";
}

std::string bannerBytes() {
  const std::array<std::string, 2> banner = vorlix::bannerLines();
  return banner[0] + "\r\n" + banner[1] + "\r\n\r\n\r\n";
}

std::string verseFileWithOneVerse(const std::string& verseLines) {
  return std::string(versecore::kSignatureLine) + "\r\nNOCLS\r\n14\r\n1\r\n" + verseLines + "@\r\n";
}

// The number of lines whose first kept byte is "@", for bytes without lines
// longer than the limit: the data ends at the first byte 26; a CR ends a line
// (an LF right after it belongs to the line end) unless it directly follows
// an LF; byte 0 is dropped.
int terminatorLines(const std::string& bytes) {
  const std::string data = bytes.substr(0, bytes.find('\x1a'));
  int count = 0;
  std::size_t i = 0;
  while (i < data.size()) {
    std::optional<char> first;
    bool afterLf = false;
    for (; i < data.size(); ++i) {
      const char c = data[i];
      if (c == '\r' && !afterLf) break;
      afterLf = c == '\n';
      if (c != '\0' && !first) first = c;
    }
    if (i < data.size()) i += (i + 1 < data.size() && data[i + 1] == '\n') ? 2 : 1;
    if (first == '@') ++count;
  }
  return count;
}

std::string randomBytes(std::size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>(byte(generator));
  return bytes;
}

// A line of every byte value that a line can hold (not CR, not 26), with ESC
// sequences that would act on a terminal, and what a redirected output
// receives for it: byte 0 is dropped when the line is read, an LF is written
// as CR LF, every other byte unchanged.
std::string everyByteLine() {
  std::string line = "\x1b[2J\x1b[31m\x1b]0;title\x07\x1b[?25l\x1b" "c";
  for (int b = 0; b <= 255; ++b) {
    if (b != '\r' && b != 26) line += static_cast<char>(b);
  }
  return line;
}

std::string asRedirected(const std::string& line) {
  std::string out;
  for (const char c : line) {
    if (c == '\n') out += "\r\n";
    else if (c != '\0') out += c;
  }
  return out + "\r\n";
}

// Sets up the working directory of one program run; returns a process to
// wait for after the run (0 for none).
using Setup = std::function<pid_t(const TempDir&)>;

Setup file(std::string bytes) {
  return [bytes](const TempDir& dir) {
    dir.writeFile("VORQUOTE.VQT", bytes);
    return pid_t{0};
  };
}

// A file of 1 GiB whose first line has `lineLength` bytes "A"; the rest is a
// hole, so it takes no room on disk.
pid_t hugeFileWithLongFirstLine(const TempDir& dir, std::size_t lineLength) {
  const std::filesystem::path path = dir.writeFile("VORQUOTE.VQT", std::string(lineLength, 'A'));
  std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
  return 0;
}

// A FIFO named like the verse file and a writer process that delivers
// `bytes` a few at a time with pauses, the header included. The writer gives
// up after ten seconds if no program opens the FIFO.
pid_t slowFifo(const TempDir& dir, const std::string& bytes) {
  const std::string path = (dir.path() / "VORQUOTE.VQT").string();
  if (::mkfifo(path.c_str(), 0600) != 0) return -1;
  return testsupport::runInChild([&] {
    ::alarm(10);
    const int fd = ::open(path.c_str(), O_WRONLY);
    constexpr std::size_t kPiece = 5;
    const timespec pause{0, 5'000'000};
    for (std::size_t at = 0; fd >= 0 && at < bytes.size(); at += kPiece) {
      const std::size_t count = bytes.size() - at < kPiece ? bytes.size() - at : kPiece;
      if (::write(fd, bytes.data() + at, count) < 0) break;
      ::nanosleep(&pause, nullptr);
    }
  });
}

struct HostileCase {
  const char* name;
  Setup setup;
  std::vector<std::string> vorlixArguments;
  std::string vorlixOutput;
  std::optional<std::string> vortallyOutput;  // none: the case is about VORLIX's command line
};

testsupport::BinaryResult runIn(const HostileCase& c, const std::string& binary, const std::vector<std::string>& args) {
  TempDir dir;
  const pid_t helper = c.setup(dir);
  EXPECT_GE(helper, 0) << c.name;
  testsupport::BinaryResult result = testsupport::runBinary(binary, args, dir.path().string());
  if (helper > 0) testsupport::waitForChild(helper);
  return result;
}

TEST(HostileInput, BothProgramsAnswerWithTheirMessageOrReport) {
  const std::string random = randomBytes(4096, 6);
  const std::string slowFile = verseFileWithOneVerse("Slow verse\r\n");
  const std::string everyByte = everyByteLine();
  const std::string illegal = "Illegal function call";

  const std::vector<HostileCase> cases = {
      {"random bytes", file(random), {}, linesOf(vorlix::kBadSignatureMessage), total(terminatorLines(random))},
      {"line of 40000 bytes without line end", file(std::string(40000, 'A')), {}, vorlixReport(illegal),
       vortallyReport(illegal)},
      {"1 GiB file, first line beyond the limit", [](const TempDir& d) { return hugeFileWithLongFirstLine(d, 40000); },
       {}, vorlixReport(illegal), vortallyReport(illegal)},
      {"FIFO delivering the verse file slowly", [&](const TempDir& d) { return slowFifo(d, slowFile); }, {},
       bannerBytes() + "Slow verse\r\n", total(1)},
      {"directory named VORQUOTE.VQT",
       [](const TempDir& d) {
         std::filesystem::create_directory(d.path() / "VORQUOTE.VQT");
         return pid_t{0};
       },
       {}, vorlixReport("Path/File access error"), vortallyReport("Path/File access error")},
      {"verse file a link to itself",
       [](const TempDir& d) {
         std::filesystem::create_symlink("VORQUOTE.VQT", d.path() / "VORQUOTE.VQT");
         return pid_t{0};
       },
       {}, vorlixExplains(vorlix::kFileNotFoundMessage), vortallyReport("File not found")},
      {"directory a link to itself",
       [](const TempDir& d) {
         std::filesystem::create_symlink("LOOP", d.path() / "LOOP");
         return pid_t{0};
       },
       {"loop"}, vorlixExplains(vorlix::kPathNotFoundMessage), std::nullopt},
      {"100 KB command line of directories", file(verseFileWithOneVerse("Verse\r\n")), {repeated("AB\\", 34 * 1024)},
       vorlixExplains(vorlix::kBadFileNameMessage), std::nullopt},
      // The bytes of a name beyond 8 + 3 are dropped: a directory "AAAAAAAA.AAA".
      {"100 KB command line of one name", file(verseFileWithOneVerse("Verse\r\n")), {std::string(100 * 1024, 'A')},
       vorlixExplains(vorlix::kPathNotFoundMessage), std::nullopt},
      {"ESC sequences and every byte in a verse", file(verseFileWithOneVerse(everyByte + "\r\n") + "\x1a"), {},
       bannerBytes() + asRedirected(everyByte), total(1)},
  };
  for (const HostileCase& c : cases) {
    const auto vorlixRun = runIn(c, VORLIX_BINARY, c.vorlixArguments);
    EXPECT_EQ(vorlixRun.exitStatus, 0) << "vorlix: " << c.name;
    EXPECT_EQ(maskAddress(vorlixRun.output), c.vorlixOutput) << "vorlix: " << c.name;
    if (!c.vortallyOutput) continue;
    const auto vortallyRun = runIn(c, VORTALLY_BINARY, {});
    EXPECT_EQ(vortallyRun.exitStatus, 0) << "vortally: " << c.name;
    EXPECT_EQ(maskAddress(vortallyRun.output), *c.vortallyOutput) << "vortally: " << c.name;
  }
}

TEST(HostileInput, UnreadableVerseFileIsAnAccessError) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  for (const auto& [binary, expected] :
       {std::pair{VORLIX_BINARY, vorlixReport("Path/File access error")},
        std::pair{VORTALLY_BINARY, vortallyReport("Path/File access error")}}) {
    TempDir dir;
    const auto path = dir.writeFile("VORQUOTE.VQT", verseFileWithOneVerse("Verse\r\n"));
    std::filesystem::permissions(path, std::filesystem::perms::none);
    const auto result = testsupport::runBinary(binary, {}, dir.path().string());
    EXPECT_EQ(result.exitStatus, 0) << binary;
    EXPECT_EQ(maskAddress(result.output), expected) << binary;
  }
}

// A verse far longer than a pipe holds, read by a reader that stops after ten
// bytes: VORLIX's further writes fail, and it ends normally all the same.
TEST(HostileInput, OutputPipeClosedEarly) {
  TempDir dir;
  std::string verse;
  for (int i = 0; i < 5000; ++i) verse += "Line " + std::to_string(i) + " of a verse much longer than any pipe holds\r\n";
  dir.writeFile("VORQUOTE.VQT", verseFileWithOneVerse(verse));
  const auto result = testsupport::runBinary(
      "/bin/bash", {"-c", "\"$0\" | head -c 10; echo \" ${PIPESTATUS[0]}\"", VORLIX_BINARY}, dir.path().string());
  EXPECT_EQ(result.output, bannerBytes().substr(0, 10) + " 0\n");
}

}  // namespace
