// DescriptorSource: the bytes of an open host descriptor, for a disk file, a
// character device or the keyboard. A terminal is put into raw input (no line
// editing, no echo, no signal keys, the Enter key as CR) for as long as it is
// open, and always put back: on close, and by the exit guard on an abnormal
// end. The descriptor is known to the exit guard while open.
#pragma once

#include <termios.h>

#include <optional>

#include "host/unique_fd.h"
#include "versecore/byte_source.h"

namespace versecore {

class DescriptorSource final : public ByteSource {
 public:
  // Takes over `fd`. Raises 57 when a terminal cannot be switched to raw
  // input, and 68 when the keyboard is not a terminal.
  DescriptorSource(UniqueFd fd, SourceKind kind);
  ~DescriptorSource() override;
  DescriptorSource(const DescriptorSource&) = delete;
  DescriptorSource& operator=(const DescriptorSource&) = delete;

  SourceKind kind() const override { return kind_; }
  std::size_t fetch(std::span<unsigned char> buffer) override;

 private:
  UniqueFd fd_;
  SourceKind kind_;
  std::optional<termios> savedTerminal_;
};

}  // namespace versecore
