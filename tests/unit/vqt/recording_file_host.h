// RecordingFileHost: the real file host, with every step of a write noted by
// name in the order it ran, so that tests can assert the order (the new file
// synced before it is renamed, the owner set before the mode, ...), and
// with a failure, a noted signal or other facts put in at any step.
#pragma once

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "file_host.h"
#include "host/posix_file_host.h"

namespace vqttest {

class RecordingFileHost : public vqt::FileHost {
 public:
  std::vector<std::string> steps;  // the write's steps, in order
  int failAt = 0;                  // the step (from 1) that fails with `error`
  int error = 0;
  int signal = 0;                  // noted from step failAt on
  std::function<void()> beforeEachStep;
  std::function<void(vqt::FileFacts&)> adjustFacts;
  std::function<int(const vqt::FileAttribute&)> attributeError;  // 0: write it
  int ownerError = 0;

  int inspect(const std::string& p, vqt::FileFacts& f) override {
    const int result = real_.inspect(p, f);
    if (adjustFacts && f.exists) adjustFacts(f);
    return result;
  }
  int resolve(const std::string& p, std::string& r) override { return real_.resolve(p, r); }
  int readFile(const std::string& p, std::string& b) override { return real_.readFile(p, b); }
  // The new file is read back as a stream, once (more only where its check
  // needs bytes already gone).
  int openForReading(const std::string& p, std::unique_ptr<versecore::ByteSource>& s) override {
    if (locked_ && p.find(".tmp") != std::string::npos && step("read back")) return error;
    return real_.openForReading(p, s);
  }
  int listDirectory(const std::string& d, std::vector<std::string>& n) override { return real_.listDirectory(d, n); }
  void noteSignals(bool on) override { real_.noteSignals(on); }
  int lockDirectory(const std::string& d, int& h) override {
    if (step("lock")) return error;
    locked_ = true;
    return real_.lockDirectory(d, h);
  }
  int syncDirectory(int h) override { return step("sync directory") ? error : real_.syncDirectory(h); }
  int unlockDirectory(int h) override { return real_.unlockDirectory(h); }
  int createFile(const std::string& p, int& h) override { return step("create") ? error : real_.createFile(p, h); }
  int writeAll(int h, std::string_view b) override { return step("write") ? error : real_.writeAll(h, b); }
  int setOwner(int h, uid_t o, gid_t g) override {
    if (step("owner")) return error;
    return ownerError != 0 ? ownerError : real_.setOwner(h, o, g);
  }
  int setMode(int h, mode_t m) override { return step("mode") ? error : real_.setMode(h, m); }
  int readAttributes(const std::string& p, std::vector<vqt::FileAttribute>& a) override { return real_.readAttributes(p, a); }
  int writeAttribute(int h, const vqt::FileAttribute& a) override {
    if (step("attribute " + a.name)) return error;
    if (attributeError) {
      if (const int refused = attributeError(a)) return refused;
    }
    return real_.writeAttribute(h, a);
  }
  int syncFile(int h) override { return step("sync") ? error : real_.syncFile(h); }
  int closeFile(int h) override {
    const int closed = real_.closeFile(h);
    return step("close") ? error : closed;
  }
  int link(const std::string& f, const std::string& t) override { return step("link") ? error : real_.link(f, t); }
  int rename(const std::string& f, const std::string& t) override {
    const bool backup = t.ends_with(".BAK");
    return step(backup ? "rename backup" : "rename") ? error : real_.rename(f, t);
  }
  int remove(const std::string& p) override { return real_.remove(p); }
  int pendingSignal() override { return signal != 0 && failAt != 0 && static_cast<int>(steps.size()) >= failAt ? signal : 0; }
  long processId() override { return real_.processId(); }
  bool processExists(long id) override { return real_.processExists(id); }
  mode_t newFileMode() override { return real_.newFileMode(); }

 private:
  // Notes a step; true when it is the one that fails (only with an error).
  bool step(const std::string& name) {
    if (beforeEachStep) beforeEachStep();
    steps.push_back(name);
    return static_cast<int>(steps.size()) == failAt && error != 0;
  }

  vqt::PosixFileHost real_;
  bool locked_ = false;
};

}  // namespace vqttest
