// TerminalCodes: the control strings of one kind of terminal, named by what
// they do. A terminal describes itself in the terminal database; a code it
// lacks comes back empty, and whoever draws on the terminal leaves that effect
// out rather than send something the terminal does not understand. Rows,
// columns and colours are numbered as the terminal numbers them: rows and
// columns from 0, colours in the ANSI order (0 black, 1 red, 2 green,
// 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white, 8 to 15 the bright ones).
// A port: the host's terminfo database implements it.
#pragma once

#include <string>

namespace versecore {

class TerminalCodes {
 public:
  enum class Plain {
    kResetAttributes,    // every attribute off, colours to the default
    kBlink,              // blinking text on
    kBold,               // bold (bright) text on
    kHideCursor,
    kShowCursor,         // the cursor in its normal shape
    kSaveCursor,
    kRestoreCursor,
    kScrollForward,      // cursor down one row, scrolling at the bottom margin
    kCarriageReturn,
    kDeleteLine,         // rows below the cursor's move up
    kInsertLine,         // the cursor's row and those below it move down
    kClearToEndOfLine,
    kBell,
    kAskCursorPosition,  // the terminal answers with a cursor position report
    kAskAttributes,      // the terminal answers with its device attributes
  };
  enum class Parameterised {
    kCursorAddress,  // row, column
    kScrollRegion,   // top row, bottom row
    kForeground,     // colour
    kBackground,     // colour
  };

  virtual ~TerminalCodes() = default;

  virtual std::string code(Plain what) const = 0;
  virtual std::string code(Parameterised what, int first, int second = 0) const = 0;
  // How many colours the foreground and background codes take; 0 without colour.
  virtual int colours() const = 0;
  // Whether a glyph written in the last column of the bottom row scrolls the
  // whole screen (automatic margins without the delayed wrap of VT100s).
  virtual bool lastCellScrolls() const = 0;
};

}  // namespace versecore
