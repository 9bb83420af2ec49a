// check's probe opens the verse file as VORLIX does for the command tail: a
// device name gives the error VORLIX's open gives (54, 68, 64), and the
// keyboard device is noted, never read.
#include <gtest/gtest.h>

#include <string>

#include "host/host_name_probe.h"

namespace {

TEST(VqtNameProbe, DeviceNamesEndAsVorlixsOpenEnds) {
  struct Case {
    std::string tail;
    versecore::ErrorCode error;
    bool keyboard;
  };
  const Case cases[] = {
      {"LPT1:", 54, false}, {"scrn:", 54, false}, {"PIPE:", 68, false},
      {"COM1:", 64, false}, {"kybd:", 0, true},
  };
  for (const Case& c : cases) {
    vqt::HostNameProbe probe;
    const vqt::ProbeResult result = probe.open(c.tail);
    EXPECT_EQ(result.error, c.error) << c.tail;
    EXPECT_EQ(result.keyboard, c.keyboard) << c.tail;
    EXPECT_FALSE(result.identity) << c.tail;
  }
}

}  // namespace
