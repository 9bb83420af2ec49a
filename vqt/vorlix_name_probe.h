// VorlixNameProbe: opens a verse file the way VORLIX does for a command tail
// (the name VORLIX composes, opened by the library's name and device rules
// on the host's file system) and reads its bytes, so that check can tell
// whether VORLIX reaches the file vqt was given. Only the bytes' number and
// digest are kept: a probe of a large file holds no second copy of it. The real host is
// HostNameProbe (host/host_name_probe.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "versecore/error_code.h"

namespace vqt {

// A digest of bytes read piece by piece (FNV-1a, 64 bits): enough to tell
// another file from the same one, not a guard against someone who wants to
// deceive it.
class ByteDigest {
 public:
  void add(std::string_view bytes) {
    for (const char c : bytes) value_ = (value_ ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    size_ += bytes.size();
  }
  bool operator==(const ByteDigest&) const = default;

 private:
  std::uint64_t value_ = 0xcbf29ce484222325u;
  std::uint64_t size_ = 0;
};

inline ByteDigest digestOf(std::string_view bytes) {
  ByteDigest digest;
  digest.add(bytes);
  return digest;
}

struct ProbeResult {
  versecore::ErrorCode error = 0;  // the error VORLIX's open or read raises; 0 when read
  ByteDigest bytes;                // of the bytes read
  bool keyboard = false;  // the name opens the keyboard, which VORLIX would read
};

class VorlixNameProbe {
 public:
  virtual ~VorlixNameProbe() = default;
  virtual ProbeResult read(const std::string& commandTail) = 0;
};

}  // namespace vqt
