// TempDir: a directory of its own for one test, removed with everything in it
// when the test ends; writeFile puts exact bytes into a file below it.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace testsupport {

class TempDir {
 public:
  // A directory in the system's temporary directory.
  TempDir() : TempDir(std::filesystem::temp_directory_path() / "vorlix-test-XXXXXX") {}
  // A directory made from `pattern`, a path whose name ends in XXXXXX.
  explicit TempDir(const std::filesystem::path& pattern) {
    std::string name = pattern.string();
    if (::mkdtemp(name.data()) == nullptr) std::abort();
    path_ = name;
  }
  // A directory whose full name VORLIX can read by its own name rules: /tmp
  // and a name of 8 characters without a dot.
  static TempDir shortNamed() { return TempDir("/tmp/vqXXXXXX"); }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes `bytes` to `relative` (directories created as needed).
  std::filesystem::path writeFile(const std::filesystem::path& relative, std::string_view bytes) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
