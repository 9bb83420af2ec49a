/*
 * Reports which file the name VORLIX composes for a command tail would open, without reading from
 * it. open builds the host file system for the tail and wraps it so that any request for the
 * keyboard throws a private marker instead. It then opens vorlix::versePathForTail's path through
 * that wrapper and records the opened source's identity. A RunError becomes the result's error
 * code, and reaching the keyboard sets the result's keyboard flag.
 */
#include "host/host_name_probe.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "versecore/host/hosted_program.h"
#include "versecore/ports/byte_source.h"
#include "versecore/ports/file_system.h"
#include "versecore/run_error.h"
#include "versecore/text_input_file.h"
#include "vorlix_path.h"

namespace vqt {
namespace {

// An empty marker thrown out of openForInput to end the probe; only open catches it.
struct KeyboardReached {};

// The host's file system, but for the keyboard: VORLIX would read what is
// typed, which a probe must not wait for.
class KeyboardNoted final : public versecore::FileSystem {
 public:
  explicit KeyboardNoted(versecore::FileSystem& host) : host_(host) {}
  char currentDrive() const override { return host_.currentDrive(); }
  std::optional<std::string> currentDirectory(char drive) const override { return host_.currentDirectory(drive); }
  std::unique_ptr<versecore::ByteSource> openFile(std::string_view fullName) override { return host_.openFile(fullName); }
  std::unique_ptr<versecore::ByteSource> openKeyboard() override { throw KeyboardReached{}; }

 private:
  versecore::FileSystem& host_;
};

}  // namespace

ProbeResult HostNameProbe::open(const std::string& commandTail) {
  ProbeResult result;
  try {
    const std::unique_ptr<versecore::FileSystem> host = versecore::hostFileSystem(commandTail);
    // fileSystem holds a reference to *host, so it must not outlive host; both end with the try
    // block.
    KeyboardNoted fileSystem(*host);
    const std::unique_ptr<versecore::ByteSource> source =
        versecore::openForInput(vorlix::versePathForTail(commandTail), fileSystem);
    result.identity = source->identity();
  } catch (const versecore::RunError& error) {
    result.error = error.code;
  } catch (const KeyboardReached&) {
    // The keyboard case leaves identity and error as the default-built result has them.
    result.keyboard = true;
  }
  return result;
}

}  // namespace vqt
