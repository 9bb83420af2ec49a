// PtyHarness: runs a program on a pseudo-terminal of its own, as a shell
// would run it from its prompt, and plays the terminal. It can type keys
// before the program starts, answer the terminal's questions (the cursor
// position, ESC [ 6 n, and the device attributes, ESC [ c) at once, late or
// not at all, in 7-bit or 8-bit form and with any parameters, type keys
// (Ctrl-C among them) while a question waits, and press a key once the
// program reads the keyboard in raw mode, later if asked, and more keys after
// it. The program may run in a process group of its own in the background,
// with standard output on a second pseudo-terminal, or with a standard input
// opened non-blocking.
//
// Between the harness and the program stands a small session leader (the
// shell's part): it owns the terminal as its controlling terminal, starts the
// program and waits for it, and then reads what the program left in the
// terminal's input, which the next program (the shell) would have read.
// Answers still due when the program ends are sent before that, so that a
// late answer shows up among the leftovers just as a shell would see it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

struct PtyAnswers {
  bool position = true;    // answer ESC [ 6 n
  bool attributes = true;  // answer ESC [ c
  bool escZ = true;        // answer ESC Z (vt100's attributes question) too
  int row = 5;
  int column = 1;
  std::string introducer = "\x1b[";     // of every answer: ESC [, or the 8-bit CSI "\x9b"
  std::string attributeList = "?1;2";   // the attributes answer's parameters
  std::chrono::milliseconds delay{0};  // from the question to the answers
  std::string typedFirst;  // typed when the position question arrives, before any answer
  // Typed `typedLaterDelay` after the position question (a Ctrl-C: "\x03").
  std::string typedLater;
  std::chrono::milliseconds typedLaterDelay{0};
};

struct PtyRun {
  std::string program;
  std::vector<std::string> arguments;
  std::string workingDirectory = "/";
  std::string term = "xterm";
  std::vector<std::string> environment;  // besides PATH, HOME and TERM
  std::string typeAhead;                 // typed before the program starts
  PtyAnswers answers;
  bool background = false;      // the program in a process group of its own, not the foreground
  bool stdoutElsewhere = false;  // standard output on a second terminal
  bool stdinFromNull = false;
  bool stdinNonBlocking = false;  // standard input opened anew with O_NONBLOCK
  // Typed once the output shows `keyAfter`, the program reads the keyboard
  // in raw mode (line mode off), no answer is due and `keyDelay` has passed
  // since then (raw mode still on); `keyThen` follows `keyThenDelay` later.
  std::string keyAfter;
  std::string key;
  std::chrono::milliseconds keyDelay{0};
  std::string keyThen;
  std::chrono::milliseconds keyThenDelay{0};
};

struct PtyResult {
  std::string output;             // everything the program wrote to its terminal
  std::string elsewhereOutput;    // standard output on the second terminal
  std::string leftover;           // the terminal's input after the program ended
  int exitStatus = -1;            // -1: did not exit normally
  int positionQuestions = 0;      // ESC [ 6 n seen on the controlling terminal
  bool putBackWorks = false;      // the kernel accepts TIOCSTI
  bool keyTyped = false;          // the key was pressed (the program still waited for it)
};

namespace ptydetail {

constexpr std::string_view kPositionQuestion = "\x1b[6n";
constexpr std::string_view kEndOfOutput = "\x1d\x1d" "end-of-output" "\x1d\x1d";
constexpr std::string_view kEndOfLeftovers = "\x1d\x1d" "end-of-leftovers" "\x1d\x1d";

struct Pty {
  int master = -1;
  std::string slaveName;

  Pty() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) std::abort();
    slaveName = ::ptsname(master);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ::ioctl(master, TIOCSWINSZ, &size);
  }
  ~Pty() {
    if (master >= 0) ::close(master);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;
};

inline void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

inline bool readSome(int fd, std::string& into) {
  char buffer[4096];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n <= 0) return false;
  into.append(buffer, static_cast<std::size_t>(n));
  return true;
}

// The session leader: the shell's part. Reports on `report`: the program's
// exit status as text, then (after `go` says that due answers are sent) the
// leftovers and whether TIOCSTI works.
[[noreturn]] inline void sessionLeader(const PtyRun& run, const std::string& slaveName,
                                       const std::string& elsewhereName, int report, int go) {
  ::setsid();
  const int tty = ::open(slaveName.c_str(), O_RDWR);  // the controlling terminal from now on
  if (tty < 0) ::_exit(120);
  // Keys that signal the foreground (Ctrl-C) reach the shell's part too; it
  // lives on. The program gets the default actions back when it starts.
  struct sigaction carryOn {};
  carryOn.sa_handler = [](int) {};
  for (int signal : {SIGINT, SIGQUIT, SIGTSTP}) ::sigaction(signal, &carryOn, nullptr);
  std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "HOME=/", "TERM=" + run.term};
  environment.insert(environment.end(), run.environment.begin(), run.environment.end());
  std::vector<char*> envp;
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<char*> argv{const_cast<char*>(run.program.c_str())};
  for (const auto& a : run.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const pid_t program = ::fork();
  if (program == 0) {
    if (run.background) ::setpgid(0, 0);
    ::dup2(tty, STDIN_FILENO);
    ::dup2(tty, STDOUT_FILENO);
    ::dup2(tty, STDERR_FILENO);
    if (run.stdinFromNull) ::dup2(::open("/dev/null", O_RDONLY), STDIN_FILENO);
    if (run.stdinNonBlocking) ::dup2(::open(slaveName.c_str(), O_RDWR | O_NONBLOCK), STDIN_FILENO);
    if (!elsewhereName.empty()) ::dup2(::open(elsewhereName.c_str(), O_WRONLY | O_NOCTTY), STDOUT_FILENO);
    if (::chdir(run.workingDirectory.c_str()) != 0) ::_exit(121);
    ::execve(run.program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
  }
  const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The terminals pass output on in a moment of their own: the harness reads
  // up to these marks to have all the program wrote.
  writeAll(tty, kEndOfOutput);
  if (!elsewhereName.empty()) {
    const int elsewhere = ::open(elsewhereName.c_str(), O_WRONLY | O_NOCTTY);
    writeAll(elsewhere, kEndOfOutput);
  }
  const std::string statusLine = std::to_string(exitStatus) + "\n";
  writeAll(report, statusLine);
  char byte;
  if (::read(go, &byte, 1) != 1) ::_exit(122);

  // What the shell would read next, up to the harness's end mark.
  termios settings{};
  ::tcgetattr(tty, &settings);
  settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  ::tcsetattr(tty, TCSANOW, &settings);
  writeAll(report, "+");  // ready: the end mark may be typed
  std::string leftover;
  while (leftover.find(kEndOfLeftovers) == std::string::npos && readSome(tty, leftover)) {
  }
  leftover.resize(leftover.find(kEndOfLeftovers) == std::string::npos ? leftover.size()
                                                                          : leftover.find(kEndOfLeftovers));
  const char probe = '.';
  const bool putBack = ::ioctl(tty, TIOCSTI, &probe) == 0;
  writeAll(report, std::string(putBack ? "1" : "0") + leftover);
  ::_exit(0);
}

}  // namespace ptydetail

inline PtyResult runOnPty(const PtyRun& run) {
  using namespace ptydetail;
  using Clock = std::chrono::steady_clock;
  Pty terminal;
  std::optional<Pty> elsewhere;
  if (run.stdoutElsewhere) elsewhere.emplace();
  // Keys typed ahead wait in the terminal's input before the program starts;
  // holding the slave open keeps them there until the session leader opens it.
  const int holder = ::open(terminal.slaveName.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  writeAll(terminal.master, run.typeAhead);
  PtyResult result;
  // The terminal takes typed keys in a moment of its own; their echo tells
  // that they are in its input.
  while (result.output.size() < run.typeAhead.size()) {
    pollfd typed{terminal.master, POLLIN, 0};
    if (::poll(&typed, 1, 5000) <= 0 || !readSome(terminal.master, result.output)) break;
  }

  int reportPipe[2], goPipe[2];
  if (::pipe2(reportPipe, O_CLOEXEC) != 0 || ::pipe2(goPipe, O_CLOEXEC) != 0) std::abort();
  const pid_t leader = ::fork();
  if (leader == 0) {
    sessionLeader(run, terminal.slaveName, elsewhere ? elsewhere->slaveName : "", reportPipe[1], goPipe[0]);
  }
  ::close(reportPipe[1]);
  ::close(goPipe[0]);

  std::string report;
  std::size_t questionsSeen = 0;  // position questions found in the output so far
  std::size_t attributesSeen = 0;
  std::vector<std::pair<Clock::time_point, std::string>> due;  // answers not yet sent
  std::vector<std::pair<Clock::time_point, std::string>> dueKeys;  // keys not yet typed
  std::optional<Clock::time_point> keyReady;  // since when the key might be pressed
  bool keyTyped = run.key.empty();
  bool programEnded = false;
  bool goSent = false;
  bool endMarkTyped = false;
  // A program that never ends fails its test instead of holding the run.
  const auto giveUp = Clock::now() + std::chrono::seconds(30);
  for (;;) {
    if (Clock::now() > giveUp) {
      ::kill(-leader, SIGKILL);
      ::kill(leader, SIGKILL);
      break;
    }
    // Questions in the output so far get their answers scheduled.
    for (std::size_t at; (at = result.output.find(kPositionQuestion, questionsSeen)) != std::string::npos;) {
      questionsSeen = at + kPositionQuestion.size();
      ++result.positionQuestions;
      writeAll(terminal.master, run.answers.typedFirst);
      if (!run.answers.typedLater.empty())
        dueKeys.emplace_back(Clock::now() + run.answers.typedLaterDelay, run.answers.typedLater);
      if (run.answers.position) {
        due.emplace_back(Clock::now() + run.answers.delay, run.answers.introducer + std::to_string(run.answers.row) +
                                                               ";" + std::to_string(run.answers.column) + "R");
      }
    }
    for (const std::string_view question : {std::string_view("\x1b[c"), std::string_view("\x1b" "Z")}) {
      const bool answered = question == "\x1b[c" ? run.answers.attributes : run.answers.attributes && run.answers.escZ;
      for (std::size_t at = result.output.find(question, attributesSeen); at != std::string::npos;
           at = result.output.find(question, at + 1)) {
        attributesSeen = std::max(attributesSeen, at + question.size());
        if (answered)
          due.emplace_back(Clock::now() + run.answers.delay, run.answers.introducer + run.answers.attributeList + "c");
      }
    }
    for (auto it = dueKeys.begin(); it != dueKeys.end();) {
      if (!programEnded && it->first <= Clock::now()) {
        writeAll(terminal.master, it->second);
        it = dueKeys.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = due.begin(); it != due.end();) {
      if (programEnded || it->first <= Clock::now()) {
        writeAll(terminal.master, it->second);
        it = due.erase(it);
      } else {
        ++it;
      }
    }
    if (!keyTyped && !programEnded && due.empty() && result.output.find(run.keyAfter) != std::string::npos) {
      termios settings{};
      if (::tcgetattr(terminal.master, &settings) == 0 && (settings.c_lflag & ICANON) == 0) {
        if (!keyReady) keyReady = Clock::now();
        if (Clock::now() >= *keyReady + run.keyDelay) {
          writeAll(terminal.master, run.key);
          keyTyped = true;
          result.keyTyped = true;
          // Typed at the end at the latest: keys after the key are the shell's.
          if (!run.keyThen.empty()) due.emplace_back(Clock::now() + run.keyThenDelay, run.keyThen);
        }
      }
    }
    if (programEnded && !goSent) {
      writeAll(goPipe[1], "g");
      goSent = true;
    }
    if (goSent && !endMarkTyped && report.find('+') != std::string::npos) {
      writeAll(terminal.master, kEndOfLeftovers);
      endMarkTyped = true;
    }

    pollfd fds[3] = {{terminal.master, POLLIN, 0}, {reportPipe[0], POLLIN, 0},
                     {elsewhere ? elsewhere->master : -1, POLLIN, 0}};
    ::poll(fds, 3, 10);
    if (fds[0].revents & POLLIN) readSome(terminal.master, result.output);
    if (elsewhere && (fds[2].revents & POLLIN)) readSome(elsewhere->master, result.elsewhereOutput);
    if (fds[1].revents & (POLLIN | POLLHUP)) {
      if (!readSome(reportPipe[0], report)) break;  // the session leader is done
    }
    programEnded = report.find('\n') != std::string::npos &&
                   result.output.find(kEndOfOutput) != std::string::npos &&
                   (!elsewhere || result.elsewhereOutput.find(kEndOfOutput) != std::string::npos);
  }
  ::waitpid(leader, nullptr, 0);
  for (std::string* output : {&result.output, &result.elsewhereOutput}) {
    const std::size_t mark = output->find(kEndOfOutput);
    if (mark != std::string::npos) output->erase(mark, kEndOfOutput.size());
  }
  ::close(holder);
  ::close(reportPipe[0]);
  ::close(goPipe[1]);

  const std::size_t newline = report.find('\n');
  if (newline == std::string::npos) return result;
  result.exitStatus = std::atoi(report.substr(0, newline).c_str());
  // After the status line: "+", then the TIOCSTI flag and the leftovers.
  const std::size_t flag = report.find('+', newline);
  if (flag != std::string::npos && flag + 1 < report.size()) {
    result.putBackWorks = report[flag + 1] == '1';
    result.leftover = report.substr(flag + 2);
  }
  return result;
}

}  // namespace testsupport
