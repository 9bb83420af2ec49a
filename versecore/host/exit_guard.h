// ExitGuard: what must be undone on every way out of the process, kept where
// a signal handler can reach it with async-signal-safe calls only. The
// terminal display leaves the bytes that hand the terminal back (show the
// cursor, reset attributes, let the whole screen scroll), those that hand it
// over while the process is stopped, and those that take it again after a
// continue; raw keyboard modes leave the terminal settings found and their
// own; open files leave their descriptors. A fault or a terminating signal
// restores all of it before the process ends; a stop (Ctrl-Z) hands the
// terminal back for as long as the process is stopped.
//
// Every write from here waits a bounded time for room: with output stopped
// (Ctrl-S) or a standard output that another program made non-blocking, the
// bytes are given up after half a second rather than holding the process.
#pragma once

#include <cstddef>
#include <string_view>

struct termios;

namespace versecore::exitguard {

// Bytes that hand the terminal back at an abnormal end (`restore`), before a
// stop (`suspend`) and after a continue in the foreground (`resume`). At most
// 255 bytes each are kept. `setResumeBytes` may be called as often as the
// display's state changes.
void setTerminalRestoreBytes(std::string_view restore, std::string_view suspend);
void setResumeBytes(std::string_view resume);
void clearTerminalRestoreBytes();

// Terminal settings on `fd`: those found (put back on every way out and
// while stopped) and the raw ones in force (set again after a continue). One
// raw mode at a time per fd; at most four descriptors.
void noteRawMode(int fd, const termios& found, const termios& raw);
void clearRawMode(int fd);

// Descriptors to close on an abnormal end (at most 256).
void noteOpenDescriptor(int fd);
void forgetDescriptor(int fd);

// Async-signal-safe: writes `bytes` to standard output, retrying after an
// interruption, waiting with poll while there is no room, and giving up
// silently on a failure or after half a second without room.
void writeToStdout(const char* bytes, std::size_t length);

// Async-signal-safe: puts back terminal settings and writes the restore bytes.
void restoreTerminal();
// Async-signal-safe: before the process stops, the settings found and the
// suspend bytes; after it continues, when it is in the terminal's foreground,
// the raw settings and the resume bytes.
void leaveForStop();
void takeBackAfterContinue();
// Async-signal-safe: closes the noted descriptors.
void closeDescriptors();

}  // namespace versecore::exitguard
