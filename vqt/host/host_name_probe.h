// HostNameProbe: the VorlixNameProbe of the real host. It opens the name
// VORLIX composes for the command tail on the library's host file system,
// from the working directory, and asks the open file which it is; nothing is
// read, and the keyboard device is noted, never opened.
#pragma once

#include "vorlix_name_probe.h"

namespace vqt {

class HostNameProbe final : public VorlixNameProbe {
 public:
  ProbeResult open(const std::string& commandTail) override;
};

}  // namespace vqt
