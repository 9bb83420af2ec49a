// The one place where a failed host call on the way to or from an input file
// becomes an error number: what the call was doing decides the class, the
// host's error number the rest.
#pragma once

#include "versecore/error_code.h"

namespace versecore {

enum class HostStep {
  kDirectoryPart,  // listing or entering a directory named in the full name
  kFinalName,      // opening the file that the full name ends in
  kRawSwitch,      // switching an opened character device to raw transfer
  kKeyboardOpen,   // opening the controlling terminal as the keyboard
  kFileRead,       // fetching a block of a file
  kDeviceRead,     // fetching a byte of a character device or the keyboard
};

ErrorCode errorForHostFailure(HostStep step, int hostError);

}  // namespace versecore
