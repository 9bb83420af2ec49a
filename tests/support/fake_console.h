// FakeConsole: a Console whose terminal flags a test sets, and which records
// the key prompt's calls in an event log shared with the rest of the test.
#pragma once

#include <string>
#include <vector>

#include "versecore/ports/console.h"

namespace testsupport {

class FakeConsole final : public versecore::Console {
 public:
  FakeConsole(bool inputIsConsole, bool outputIsConsole, std::vector<std::string>& events)
      : input_(inputIsConsole), output_(outputIsConsole), events_(events) {}
  bool inputIsConsole() const override { return input_; }
  bool outputIsConsole() const override { return output_; }
  void discardTypedKeys() override { events_.push_back("discard keys"); }
  void waitForKey() override { events_.push_back("wait for key"); }

 private:
  bool input_;
  bool output_;
  std::vector<std::string>& events_;
};

}  // namespace testsupport
