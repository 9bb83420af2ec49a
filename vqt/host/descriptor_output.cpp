/*
 * Buffers output in a 64 KiB array and writes it to the descriptor only when the array is full, on
 * sync, in finish or in the destructor.
 */
#include "host/descriptor_output.h"

#include <unistd.h>

#include <cerrno>

namespace vqt {

DescriptorOutput::DescriptorOutput(int descriptor) : descriptor_(descriptor) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

DescriptorOutput::~DescriptorOutput() { drain(); }

bool DescriptorOutput::drain() {
  const char* next = pbase();
  const char* const end = pptr();
  while (error_ == 0 && next < end) {
    const ssize_t n = ::write(descriptor_, next, static_cast<std::size_t>(end - next));
    // A write cut short by a signal is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = errno;
      break;
    }
    next += n;
  }
  // After an error the rest is dropped: it can no longer reach its reader.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
  // drain empties the buffer, so the character always has room; after an error it is refused with
  // eof.
  if (!drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int DescriptorOutput::sync() { return drain() ? 0 : -1; }

int DescriptorOutput::finish() {
  // A second call returns the same error without closing again.
  if (finished_) return error_;
  finished_ = true;
  drain();
  // An EBADF from close is not recorded, and a close error never replaces an earlier write error.
  if (::close(descriptor_) != 0 && error_ == 0 && errno != EBADF) error_ = errno;
  return error_;
}

}  // namespace vqt
