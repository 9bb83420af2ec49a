/*
 * Checks the four header fields in order and returns the message of the first fault found, filled
 * with the line number, the field's name and, when needed, the line it was read at or its quoted
 * text.
 */
#include "header_shape.h"

#include "text_fill.h"
#include "vqt_texts.h"

namespace vqt {
namespace {

struct Expected {
  // A pointer to the member of the reading that holds this field, so that one loop checks all
  // four.
  const HeaderField VerseFileReading::*field;
  std::string_view name;
  bool number;
};

constexpr Expected kHeaderLines[] = {
    {&VerseFileReading::signature, texts::kFieldSignature, false},
    {&VerseFileReading::screenOption, texts::kFieldScreenOption, false},
    {&VerseFileReading::color, texts::kFieldColor, true},
    {&VerseFileReading::count, texts::kFieldCount, true},
};

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::optional<std::string> headerShapeFault(const VerseFileReading& reading) {
  for (std::size_t i = 0; i < std::size(kHeaderLines); ++i) {
    const Expected& expected = kHeaderLines[i];
    const HeaderField& field = reading.*expected.field;
    const std::string line = std::to_string(i + 1);
    const std::string name(expected.name);
    if (!field.read) return fill(texts::kShapeMissing, {line, name});
    const std::string at = std::to_string(field.start.line);
    // The field must have been read at the line of its place, counted from 1.
    if (field.start.line != i + 1) return fill(texts::kShapeMoved, {name, at, line});
    if (field.start.column != 1) return fill(texts::kShapeSharedBefore, {at, name});
    if (expected.number && !field.plainNumber()) {
      const bool blank = field.text.find_first_not_of(" \t") == std::string::npos;
      // A blank number that is alone on its line is reported as blank; a blank that shares its
      // line falls through to the shared-line check below.
      if (blank && field.wholeLine) return fill(texts::kShapeBlank, {line, name});
      // Example: a colour of "14 x" is neither a plain number nor blank.
      if (!blank) return fill(texts::kShapeNotNumber, {line, name, quoted(field.text)});
    }
    if (!field.wholeLine) return fill(texts::kShapeSharedAfter, {at, name});
  }
  return std::nullopt;
}

}  // namespace vqt
