/*
 * Turns a failed host call into an error number. The step picks the class, and errno only refines
 * it for directory walks, final-name opens and file reads.
 */
#include "host/host_errors.h"

#include <cerrno>

namespace versecore {
namespace {

bool isAccessRefused(int e) { return e == EACCES || e == EPERM; }
// EWOULDBLOCK is EAGAIN on this host.
bool isLockedOrShared(int e) { return e == EAGAIN || e == ETXTBSY || e == EBUSY || e == ENOLCK; }

}  // namespace

ErrorCode errorForHostFailure(HostStep step, int hostError) {
  switch (step) {
    case HostStep::kDirectoryPart:
      // A missing, non-directory, looping or overlong part of the path means the path itself is
      // bad.
      if (hostError == ENOENT || hostError == ENOTDIR || hostError == ELOOP || hostError == ENAMETOOLONG) {
        return errors::kPathNotFound;
      }
      if (isAccessRefused(hostError)) return errors::kPathFileAccessError;
      return errors::kFileNotFound;
    case HostStep::kFinalName:
      if (hostError == ENOTDIR) return errors::kPathNotFound;
      // openFinal passes EAGAIN here for a file another program holds write-locked, so that case
      // also becomes permission denied.
      if (isLockedOrShared(hostError)) return errors::kPermissionDenied;
      if (isAccessRefused(hostError) || hostError == EISDIR) return errors::kPathFileAccessError;
      return errors::kFileNotFound;  // missing, no free descriptors, dangling link, ...
    case HostStep::kRawSwitch:
      return errors::kDeviceIoError;
    case HostStep::kKeyboardOpen:
      return errors::kDeviceUnavailable;
    case HostStep::kFileRead:
      return isLockedOrShared(hostError) ? errors::kPermissionDenied : errors::kPathFileAccessError;
    case HostStep::kDeviceRead:
      return errors::kDeviceIoError;
  }
  // Reached only when step holds a value outside the enumerators.
  return errors::kFileNotFound;
}

}  // namespace versecore
