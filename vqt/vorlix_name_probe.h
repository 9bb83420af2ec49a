// VorlixNameProbe: opens a verse file the way VORLIX does for a command tail
// (the name VORLIX composes, opened by the library's name and device rules
// on the host's file system) and tells which file that open reaches, without
// reading it, so that check can tell whether VORLIX reaches the file vqt was
// given. The real host is HostNameProbe (host/host_name_probe.h).
#pragma once

#include <optional>
#include <string>

#include "versecore/error_code.h"
#include "versecore/ports/byte_source.h"

namespace vqt {

struct ProbeResult {
  versecore::ErrorCode error = 0;  // the error VORLIX's open raises; 0 when it opens a file
  // The file the open reaches, when the host can tell.
  std::optional<versecore::FileIdentity> identity;
  bool keyboard = false;  // the name opens the keyboard, which VORLIX would read
};

class VorlixNameProbe {
 public:
  virtual ~VorlixNameProbe() = default;
  virtual ProbeResult open(const std::string& commandTail) = 0;
};

}  // namespace vqt
