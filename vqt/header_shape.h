// headerShapeFault: whether a verse file's header is the four lines an edit
// may rely on (signature, screen option, colour, count, each alone on its
// line, the colour and the count plain numbers), and if not, which line is
// missing, shared, blank or in the wrong place. `fix` and `add` change the
// count only in a header of this shape: anywhere else they could overwrite a
// verse, or write a count VORLIX never reads.
#pragma once

#include <optional>
#include <string>

#include "verse_file_reading.h"

namespace vqt {

// The reason an edit must not touch this header, naming the line; none when
// the header has the shape.
std::optional<std::string> headerShapeFault(const VerseFileReading& reading);

}  // namespace vqt
