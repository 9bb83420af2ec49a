// VORLIX as a process, for what its host layer does with signals, with a
// standard output it shares and with the names and devices it is given: a
// signal ignored when it starts stays ignored, a standard output that another
// program made non-blocking gets every byte, a directory is found under the
// name as typed, and a device that is no terminal is read as it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "run_binary.h"
#include "temp_dir.h"

namespace {

const std::string kHeader =
    "VORQUOTE.VQT - verse file of VORLIX, the Bible verse of the day program 1.0\r\nNOCLS\r\n14\r\n1\r\n";

// A pipe of one page is full when it holds exactly that much.
constexpr int kSmallPipe = 4096;

using Process = testsupport::StartedBinary;
using testsupport::finishBinary;

// Starts VORLIX in `directory` with standard output on a pipe, `ignored`
// set to be ignored (0: none) and, when `nonBlocking`, the pipe small and its
// write end non-blocking; `argument` is its command line when not empty.
Process startVorlix(const std::string& directory, int ignored, bool nonBlocking, const std::string& argument = "") {
  const std::vector<std::string> arguments = argument.empty() ? std::vector<std::string>{} : std::vector{argument};
  return testsupport::startBinary(VORLIX_BINARY, arguments, {.workingDirectory = directory,
                                                                        .ignoredSignal = ignored,
                                                                        .outputPipeSize = nonBlocking ? kSmallPipe : 0,
                                                                        .nonBlockingOutput = nonBlocking});
}

// The verse file is a FIFO: VORLIX waits in opening it, its handlers in
// place, until the test opens it for writing. The signal is sent then, before
// any byte of the file: a signal it acts on ends it before it reads the file.
TEST(HostSignals, ASignalIgnoredAtStartStaysIgnored) {
  for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGTSTP}) {
    testsupport::TempDir dir;
    const std::string fifo = (dir.path() / "VORQUOTE.VQT").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const Process vorlix = startVorlix(dir.path().string(), signal, false);
    const int writer = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::kill(vorlix.pid, signal), 0);
    const std::string file = kHeader + "Peace be still\r\n@\r\n";
    ASSERT_EQ(::write(writer, file.data(), file.size()), static_cast<ssize_t>(file.size()));
    ::close(writer);
    std::string output;
    const int status = finishBinary(vorlix, output);
    ASSERT_TRUE(WIFEXITED(status)) << strsignal(signal) << ": ended by " << strsignal(WTERMSIG(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << strsignal(signal) << ": " << output;
    EXPECT_NE(output.find("Peace be still"), std::string::npos) << strsignal(signal) << ": " << output;
  }
}

// A process state as /proc shows it: 'R' running, 'S' asleep, ...
char processState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

// The test reads nothing until the program has ended or sleeps: with a small
// pipe full, a program that drops what does not fit runs to its end, and
// one that waits for room sleeps in that wait.
TEST(HostOutput, ANonBlockingStandardOutputGetsEveryByte) {
  testsupport::TempDir dir;
  const std::string line(30000, 'x');
  std::string verse;
  for (int i = 0; i < 6; ++i) verse += line + "\r\n";
  dir.writeFile("VORQUOTE.VQT", kHeader + verse + "@\r\n");
  const Process vorlix = startVorlix(dir.path().string(), 0, true);
  ASSERT_EQ(::fcntl(vorlix.output, F_GETPIPE_SZ), kSmallPipe);
  int status = 0;
  bool ended = false;
  int waiting = 0;
  while (!(ended = ::waitpid(vorlix.pid, &status, WNOHANG) == vorlix.pid) &&
         !(processState(vorlix.pid) == 'S' && ::ioctl(vorlix.output, FIONREAD, &waiting) == 0 && waiting > 0)) {
    std::this_thread::yield();
  }
  std::string output;
  if (ended) {
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(vorlix.output, buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(n));
    ::close(vorlix.output);
  } else {
    status = finishBinary(vorlix, output);
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(std::count(output.begin(), output.end(), 'x'), static_cast<long>(6 * line.size()));
  EXPECT_NE(output.find(verse), std::string::npos);
}

// The command tail is upper-cased, but the directory is looked for first
// under the name as typed: of "Verses" and "VERSES", the one typed is meant.
TEST(HostNames, TheDirectoryAsTypedIsTriedFirst) {
  testsupport::TempDir dir;
  dir.writeFile("Verses/VORQUOTE.VQT", kHeader + "As typed\r\n@\r\n");
  dir.writeFile("VERSES/VORQUOTE.VQT", kHeader + "Upper case\r\n@\r\n");
  for (const auto& [typed, verse] : {std::pair{"Verses", "As typed"}, std::pair{"VERSES", "Upper case"}}) {
    std::string output;
    const int status = finishBinary(startVorlix(dir.path().string(), 0, false, typed), output);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << typed;
    EXPECT_NE(output.find(verse), std::string::npos) << typed << ": " << output;
  }
}

// A character device that is no terminal is read as it is, whatever it
// answers to the terminal-settings query (/dev/urandom: EINVAL, not the
// ENOTTY of most devices). Its random bytes are no verse file's signature.
TEST(HostDevices, ADeviceThatIsNoTerminalIsRead) {
  testsupport::TempDir dir;
  std::filesystem::create_symlink("/dev/urandom", dir.path() / "VORQUOTE.VQT");
  std::string output;
  const int status = finishBinary(startVorlix(dir.path().string(), 0, false), output);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(output.find("Device I/O error"), std::string::npos) << output;
  EXPECT_NE(output.find("Not a valid VORLIX file."), std::string::npos) << output;
}

}  // namespace
