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
// process does not wait past half a second. At an abnormal end, the bytes
// that found no room (the restore bytes, a fault's report) are handed to a
// child process made with _Fork (fork itself is not async-signal-safe),
// which writes them with an ordinary blocking write once output goes on
// (after Ctrl-Q, possibly after the shell's prompt) and exits; the process
// itself ends at once.
//
// Keys the user typed while the cursor question waited are held here and put
// back into the terminal's input (TIOCSTI) at the end, once the terminal is
// in the mode it was found in, so that the line discipline edits and echoes
// them as the keys they were.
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
// The same, returning how many bytes were written; `noRoom` tells that the
// bound passed with bytes left.
std::size_t boundedWrite(const char* bytes, std::size_t length, bool& noRoom);
// Async-signal-safe, for an abnormal end: as writeToStdout, but what finds no
// room (and everything after it) is kept for handOverUnwritten.
void writeAtEnd(const char* bytes, std::size_t length);
// Async-signal-safe: the bytes kept by writeAtEnd, if any, go to a child
// process that writes them with a blocking write and exits.
void handOverUnwritten();

// Keys typed while the cursor question waited, read from `tty` (at most
// 4096 bytes are kept). `giveBackTypedKeys` (async-signal-safe) puts them
// back into that terminal's input, in order; `dropTypedKeys` forgets them.
void holdTypedKeys(int tty, std::string_view keys);
void giveBackTypedKeys();
void dropTypedKeys();

// Async-signal-safe: puts back terminal settings, writes the restore bytes
// (writeAtEnd) and gives back the held keys.
void restoreTerminal();
// Async-signal-safe: before the process stops, the settings found and the
// suspend bytes; after it continues, when it is in the terminal's foreground,
// the raw settings and the resume bytes.
void leaveForStop();
void takeBackAfterContinue();
// While the key prompt waits for its key, a continue writes no resume bytes:
// the cursor stays where the shell left it.
void noteKeyWait(bool waiting);
bool waitingForKey();
// Async-signal-safe: closes the noted descriptors.
void closeDescriptors();

}  // namespace versecore::exitguard
