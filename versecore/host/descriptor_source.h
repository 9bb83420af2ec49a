// DescriptorSource: the bytes of an open host descriptor, for a disk file, a
// character device or the keyboard. A terminal is put into raw input (no line
// editing, no echo, no signal keys, the Enter key as CR) for as long as it is
// open, and always put back: on close, and by the exit guard on an abnormal
// end (RawTerminal). A device that is no terminal is read as it is. The
// descriptor is known to the exit guard while open.
#pragma once

#include <optional>

#include "host/raw_terminal.h"
#include "host/unique_fd.h"
#include "versecore/ports/byte_source.h"

namespace versecore {

class DescriptorSource final : public ByteSource {
 public:
  // Takes over `fd`. Raises 57 when a terminal refuses the switch to raw
  // input, and 68 when the keyboard is not a terminal.
  DescriptorSource(UniqueFd fd, SourceKind kind);
  ~DescriptorSource() override;
  DescriptorSource(const DescriptorSource&) = delete;
  DescriptorSource& operator=(const DescriptorSource&) = delete;

  SourceKind kind() const override { return kind_; }
  std::size_t fetch(std::span<unsigned char> buffer) override;
  std::optional<FileIdentity> identity() const override;

 private:
  UniqueFd fd_;
  SourceKind kind_;
  std::optional<RawTerminal> terminal_;
};

}  // namespace versecore
