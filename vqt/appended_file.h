// appendedFile: a verse file with verses appended after its last verse,
// made piece by piece as the old file's bytes are read, so that neither file
// is held: the old bytes are copied with the count field's line (line 4,
// where the reading found it) replaced by the new count, lines of blanks
// after the last "@" dropped (they would become the first lines of the new
// verse), a line end given to a last line that has none, the new verses
// written, and a final byte 26 kept with whatever follows it. The header
// must have the shape an edit relies on (headerShapeFault).
#pragma once

#include <memory>
#include <vector>

#include "verse_build.h"
#include "verse_file_reading.h"
#include "versecore/ports/byte_source.h"

namespace vqt {

// `old` gives the bytes of the file read as `reading`, from its first byte.
std::unique_ptr<versecore::ByteSource> appendedFile(std::unique_ptr<versecore::ByteSource> old, const VerseFileReading& reading,
                                                    const std::vector<VerseLines>& verses, int count);

}  // namespace vqt
