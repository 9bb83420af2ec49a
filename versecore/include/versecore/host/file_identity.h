// fileIdentityOf: which host file an open descriptor reads (its device and
// inode, by fstat), as a ByteSource that reads a host file tells it.
#pragma once

#include <optional>

#include "versecore/ports/byte_source.h"

namespace versecore {

// None when the host cannot tell.
std::optional<FileIdentity> fileIdentityOf(int descriptor);

}  // namespace versecore
