// ScreenTarget: where a TextScreen's output goes. The screen model of the
// console and the output stream both take the same requests; TextScreen keeps
// the colour and applies the fit rule on top of them. The output of one
// operation is held until endOperation and then written at once.
#pragma once

#include <string_view>

#include "versecore/ports/display.h"

namespace versecore {

class ScreenTarget {
 public:
  virtual ~ScreenTarget() = default;

  virtual bool isScreen() const = 0;
  // W for the fit rule.
  virtual int width() const = 0;
  // Columns already used on the current row.
  virtual long columnsUsed() const = 0;

  // The bytes one by one, by this target's table.
  virtual void write(std::string_view bytes, Attribute attribute) = 0;
  virtual void lineEnd(Attribute attribute) = 0;
  virtual void clear(Attribute attribute) = 0;
  // The colour is about to change; `current` is the attribute in force.
  virtual void beforeColorChange(Attribute current) = 0;
  virtual void restoreAtExit() = 0;
  // Ends one operation of TextScreen: what it produced goes out in one piece.
  virtual void endOperation() = 0;
};

}  // namespace versecore
