/*
 * Identifies an open file by the device and inode numbers fstat reports, or gives none when fstat
 * fails.
 */
#include "versecore/host/file_identity.h"

#include <sys/stat.h>

namespace versecore {

std::optional<FileIdentity> fileIdentityOf(int descriptor) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace versecore
