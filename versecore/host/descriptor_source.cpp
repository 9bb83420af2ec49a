#include "host/descriptor_source.h"

#include <unistd.h>

#include <cerrno>

#include "host/exit_guard.h"
#include "host/host_errors.h"
#include "versecore/run_error.h"

namespace versecore {

DescriptorSource::DescriptorSource(UniqueFd fd, SourceKind kind) : fd_(std::move(fd)), kind_(kind) {
  if (kind_ != SourceKind::kDiskFile) {
    termios saved{};
    if (::tcgetattr(fd_.get(), &saved) == 0) {
      termios raw = saved;
      raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | IEXTEN | ISIG));
      raw.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR | ISTRIP | IXON));
      raw.c_cc[VMIN] = 1;
      raw.c_cc[VTIME] = 0;
      exitGuard::noteRawMode(fd_.get(), saved);
      if (::tcsetattr(fd_.get(), TCSANOW, &raw) != 0) {
        const int error = errno;
        exitGuard::clearRawMode(fd_.get());
        raiseRunError(errorForHostFailure(HostStep::kRawSwitch, error));
      }
      savedTerminal_ = saved;
    } else if (kind_ == SourceKind::kKeyboard) {
      raiseRunError(errorForHostFailure(HostStep::kKeyboardOpen, errno));
    } else if (errno != ENOTTY) {
      // A device that is no terminal has no line discipline: it is raw already.
      raiseRunError(errorForHostFailure(HostStep::kRawSwitch, errno));
    }
  }
  exitGuard::noteOpenDescriptor(fd_.get());
}

DescriptorSource::~DescriptorSource() {
  if (savedTerminal_) {
    ::tcsetattr(fd_.get(), TCSANOW, &*savedTerminal_);
    exitGuard::clearRawMode(fd_.get());
  }
  exitGuard::forgetDescriptor(fd_.get());
}

std::size_t DescriptorSource::fetch(std::span<unsigned char> buffer) {
  const HostStep step = kind_ == SourceKind::kDiskFile ? HostStep::kFileRead : HostStep::kDeviceRead;
  for (;;) {
    const ssize_t count = ::read(fd_.get(), buffer.data(), buffer.size());
    if (count > 0) return static_cast<std::size_t>(count);
    if (count == 0) {
      // The keyboard never ends: a terminal that hangs up is a device failure.
      if (kind_ == SourceKind::kKeyboard) raiseRunError(errorForHostFailure(step, EIO));
      return 0;
    }
    if (errno != EINTR) raiseRunError(errorForHostFailure(step, errno));
  }
}

}  // namespace versecore
