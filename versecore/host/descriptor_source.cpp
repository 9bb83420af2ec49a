#include "host/descriptor_source.h"

#include <unistd.h>

#include <cerrno>

#include "host/exit_guard.h"
#include "host/host_errors.h"
#include "versecore/host/file_identity.h"
#include "versecore/run_error.h"

namespace versecore {

DescriptorSource::DescriptorSource(UniqueFd fd, SourceKind kind) : fd_(std::move(fd)), kind_(kind) {
  if (kind_ != SourceKind::kDiskFile) {
    terminal_.emplace(fd_.get());
    if (terminal_->isTerminal()) {
      if (!terminal_->enter(RawTerminal::Mode::kDeviceInput))
        raiseRunError(errorForHostFailure(HostStep::kRawSwitch, errno));
    } else if (kind_ == SourceKind::kKeyboard) {
      raiseRunError(errorForHostFailure(HostStep::kKeyboardOpen, terminal_->probeError()));
    }
    // A device that is no terminal has no line discipline: it is read as it
    // is, whatever it answers to the terminal-settings query (ENOTTY, or
    // EINVAL from /dev/urandom).
  }
  exitguard::noteOpenDescriptor(fd_.get());
}

DescriptorSource::~DescriptorSource() {
  terminal_.reset();  // the settings found put back while the descriptor is open
  exitguard::forgetDescriptor(fd_.get());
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

std::optional<FileIdentity> DescriptorSource::identity() const { return fileIdentityOf(fd_.get()); }

}  // namespace versecore
