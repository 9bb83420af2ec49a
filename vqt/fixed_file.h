// fixedFile: the bytes of the file `fix` writes, made line by line as the old
// file's bytes are read (LineSplitter), so that neither file is held: each
// line as fixLine makes it (line 4 the plan's count, when it has one) and
// CR LF, the blank lines after the last "@" left out, an "@" after the last
// kept line when the plan adds one, then the byte 26 and what follows it as
// they are.
#pragma once

#include <memory>

#include "verse_fix.h"
#include "versecore/ports/byte_source.h"

namespace vqt {

// `old` gives the old file's bytes from its first; `plan` must outlive the
// source.
std::unique_ptr<versecore::ByteSource> fixedFile(const FixPlan& plan, std::unique_ptr<versecore::ByteSource> old);

}  // namespace vqt
