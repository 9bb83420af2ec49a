// VorlixNameProbe: opens a verse file the way VORLIX does for a command tail
// (the tail upper-cased, VORQUOTE.VQT appended, the name rules and the host
// matching of the library's file system) and reads its bytes, so that check
// can tell whether VORLIX reaches the file vqt was given.
#pragma once

#include <string>

#include "versecore/error_code.h"

namespace vqt {

struct ProbeResult {
  versecore::ErrorCode error = 0;  // the error VORLIX's open or read raises; 0 when read
  std::string bytes;
};

class VorlixNameProbe {
 public:
  virtual ~VorlixNameProbe() = default;
  virtual ProbeResult read(const std::string& commandTail) = 0;
};

// The real host: the library's HostFileSystem from the working directory.
class HostNameProbe final : public VorlixNameProbe {
 public:
  ProbeResult read(const std::string& commandTail) override;
};

}  // namespace vqt
