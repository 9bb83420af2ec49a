// VorlixNameProbe: opens a verse file the way VORLIX does for a command tail
// (the name VORLIX composes, opened by the library's name and device rules
// on the host's file system) and reads its bytes, so that check can tell
// whether VORLIX reaches the file vqt was given. The real host is
// HostNameProbe (host/host_name_probe.h).
#pragma once

#include <string>

#include "versecore/error_code.h"

namespace vqt {

struct ProbeResult {
  versecore::ErrorCode error = 0;  // the error VORLIX's open or read raises; 0 when read
  std::string bytes;
  bool keyboard = false;  // the name opens the keyboard, which VORLIX would read
};

class VorlixNameProbe {
 public:
  virtual ~VorlixNameProbe() = default;
  virtual ProbeResult read(const std::string& commandTail) = 0;
};

}  // namespace vqt
