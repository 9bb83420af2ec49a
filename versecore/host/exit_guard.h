// ExitGuard: what must be undone on every way out of the process, kept where
// a signal handler can reach it with async-signal-safe calls only. The
// terminal display leaves the bytes that hand the terminal back (show the
// cursor, reset attributes); raw keyboard modes leave the terminal settings
// to restore; open files leave their descriptors. A fault or a terminating
// signal restores all of it before the process ends.
#pragma once

#include <cstddef>
#include <string_view>

struct termios;

namespace versecore::exitGuard {

// Bytes that hand the terminal back; written to standard output on an
// abnormal end. At most 255 bytes are kept.
void setTerminalRestoreBytes(std::string_view bytes);
void clearTerminalRestoreBytes();

// Terminal settings to put back on `fd` (one raw mode at a time per fd; at
// most four descriptors).
void noteRawMode(int fd, const termios& saved);
void clearRawMode(int fd);

// Descriptors to close on an abnormal end (at most 256).
void noteOpenDescriptor(int fd);
void forgetDescriptor(int fd);

// Async-signal-safe: writes all of `bytes` to standard output, retrying after
// an interruption and giving up silently on a failure.
void writeToStdout(const char* bytes, std::size_t length);

// Async-signal-safe: puts back terminal settings and writes the restore bytes.
void restoreTerminal();
// Async-signal-safe: closes the noted descriptors.
void closeDescriptors();

}  // namespace versecore::exitGuard
