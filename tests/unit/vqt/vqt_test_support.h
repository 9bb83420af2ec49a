// Running vqt inside the test process: its commands on a real or a faked
// file host, a fake (or real) verse source, and a probe that opens the
// verse file VORLIX would open in the test's own directory, with standard
// output and standard error captured.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "capture_stream.h"
#include "day_clock.h"
#include "fake_verse_source.h"
#include "host/posix_file_host.h"
#include "code_page.h"
#include "temp_dir.h"
#include "versecore/text_input_file.h"
#include "versecore/text_screen.h"
#include "vorlix_name_probe.h"
#include "vqt_app.h"

namespace vqttest {

// The names in a directory, sorted: what an edit left beside the file.
inline std::vector<std::string> entriesOf(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct VqtResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Opens `tail`/VORQUOTE.VQT as a plain host path: VORLIX reaches every test
// file by the name it was given.
class SameFileProbe final : public vqt::VorlixNameProbe {
 public:
  vqt::ProbeResult open(const std::string& commandTail) override {
    const std::string path =
        (commandTail.empty() ? std::string(".") : commandTail) + "/" + std::string(versecore::kVerseFileName);
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {53, std::nullopt};
    return {0, versecore::FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)}};
  }
};

// A clock that always says the same day.
class FixedDayClock final : public vqt::DayClock {
 public:
  explicit FixedDayClock(vqt::CivilDate date) : date_(date) {}
  vqt::CivilDate today() const override { return date_; }

 private:
  vqt::CivilDate date_;
};

// A fake King James Version that holds John 11:35 ("Jesus wept."), for the
// tests that need a verse to add.
inline testsupport::FakeVerseSource fakeKjv() {
  testsupport::FakeVerseSource source;
  source.modules = {testsupport::bible("KJV", "engKJV2006eb", "en", "King James Version")};
  source.answers["engKJV2006eb"]["John 11:35"] = testsupport::FakeVerseSource::verse("John", 11, 35, "Jesus wept.");
  return source;
}

inline VqtResult runVqtWith(const std::vector<std::string>& arguments, vqt::FileHost& files, vqt::VerseSource& verses,
                            std::string* screenBytes = nullptr, const vqt::DayClock* clock = nullptr) {
  SameFileProbe probe;
  std::ostringstream out;
  std::ostringstream err;
  const FixedDayClock someDay({2026, 12, 13});
  vqt::VqtHost host{files, verses, probe, out, err, false, {}, clock != nullptr ? *clock : someDay, vqt::codePageToUtf8, {}};
  host.withScreen = [&](const vqt::ScreenUser& use) {
    testsupport::CaptureStream stream;
    versecore::TextScreen screen(stream);
    use(screen);
    if (screenBytes != nullptr) *screenBytes = stream.bytes();
  };
  std::vector<std::string> argv{"vqt"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  VqtResult result;
  result.status = vqt::runVqt(argv, host);
  result.out = out.str();
  result.err = err.str();
  return result;
}

inline VqtResult runVqtOnHost(const std::vector<std::string>& arguments, vqt::VerseSource* verses = nullptr,
                              std::string* screenBytes = nullptr) {
  vqt::PosixFileHost files;
  testsupport::FakeVerseSource noBible;
  return runVqtWith(arguments, files, verses != nullptr ? *verses : noBible, screenBytes);
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline const std::string kSignature(versecore::kSignatureLine);

// A verse file from its lines, each ended by CR LF.
inline std::string crlfFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

}  // namespace vqttest
