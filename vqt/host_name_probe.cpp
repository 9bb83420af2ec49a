/*
 * Reads the whole of a verse file named by a command tail into `result.bytes`, in pieces of at
 * most 64 KiB. A library RunError on the way ends the read, and its code goes into `result.error`.
 */
#include <array>
#include <span>

#include "versecore/host/host_file_system.h"
#include "versecore/run_error.h"
#include "versecore/text_input_file.h"
#include "vorlix_name_probe.h"
#include "vorlix_program.h"

namespace vqt {

ProbeResult HostNameProbe::read(const std::string& commandTail) {
  ProbeResult result;
  try {
    versecore::HostFileSystem fileSystem;
    const std::string path = vorlix::composeVersePath(vorlix::takeCommandTail(commandTail));
    // A path that `deviceOf` finds a device in is refused as a bad file name before it is
    // normalised or opened.
    if (versecore::deviceOf(path)) versecore::raiseRunError(versecore::errors::kBadFileName);
    const std::string fullName = versecore::normalizeFileName(path, fileSystem);
    const std::string_view last = versecore::lastComponentOf(fullName);
    // Only the last component is searched for `*` or `?`, after normalising.
    if (last.find_first_of("*?") != std::string_view::npos) versecore::raiseRunError(versecore::errors::kBadFileName);
    std::unique_ptr<versecore::ByteSource> source = fileSystem.openFile(fullName);
    std::array<unsigned char, 65536> buffer{};
    while (const std::size_t n = source->fetch(buffer)) result.bytes.append(reinterpret_cast<const char*>(buffer.data()), n);
  } catch (const versecore::RunError& error) {
    // Bytes appended before a failing fetch stay in `result.bytes` beside the error code.
    result.error = error.code;
  }
  return result;
}

}  // namespace vqt
