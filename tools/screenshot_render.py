#!/usr/bin/env python3
"""Renders a tmux pane capture (`tmux capture-pane -e -p`) into a PNG that
looks like the terminal it came from: a dark window with a title bar, the
text in a monospace font, each cell in the colours its escape codes set.

Usage: screenshot_render.py CAPTURE OUTPUT.png [--cursor COL,ROW]
       [--size COLSxROWS] [--title TEXT]

Only what a capture holds is understood: text and SGR sequences (ESC [ ... m)
with the 16 colours, 256-colour and true-colour forms, bold (drawn as the
bright colour) and reverse; blink is drawn as steady text.
Needs python3-pil and fonts-dejavu-core.
"""
import argparse
import re
import sys

from PIL import Image, ImageDraw, ImageFont

# The 16 terminal colours drawn with the PC text palette, so the picture shows
# the colours the program means: 0-7 normal, 8-15 bright.
PALETTE = [
    (0x00, 0x00, 0x00), (0xAA, 0x00, 0x00), (0x00, 0xAA, 0x00), (0xAA, 0x55, 0x00),
    (0x00, 0x00, 0xAA), (0xAA, 0x00, 0xAA), (0x00, 0xAA, 0xAA), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0xFF, 0x55, 0x55), (0x55, 0xFF, 0x55), (0xFF, 0xFF, 0x55),
    (0x55, 0x55, 0xFF), (0xFF, 0x55, 0xFF), (0x55, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
DEFAULT_FG = PALETTE[7]
DEFAULT_BG = PALETTE[0]
FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
FONT_SIZE = 16
PADDING = 12
TITLE_HEIGHT = 28
SGR = re.compile(r"\x1b\[([0-9;:]*)m")
OTHER_ESCAPE = re.compile(r"\x1b(\[[0-9;?]*[A-Za-ln-z]|[()][0-9A-Za-z]|[=>78])")


def colour_256(n):
    """A colour of the 256-colour table as RGB."""
    if n < 16:
        return PALETTE[n]
    if n < 232:
        n -= 16
        steps = [0, 95, 135, 175, 215, 255]
        return (steps[n // 36], steps[n // 6 % 6], steps[n % 6])
    grey = 8 + 10 * (n - 232)
    return (grey, grey, grey)


class Pen:
    """The attributes in force while a capture is read."""

    def __init__(self):
        self.reset()

    def reset(self):
        self.fg = None  # None: the default colour
        self.bg = None
        self.bold = False
        self.reverse = False

    def apply(self, params):
        codes = [int(p) if p else 0 for p in params.replace(":", ";").split(";")]
        i = 0
        while i < len(codes):
            c = codes[i]
            if c == 0:
                self.reset()
            elif c == 1:
                self.bold = True
            elif c == 22:
                self.bold = False
            elif c == 7:
                self.reverse = True
            elif c == 27:
                self.reverse = False
            elif 30 <= c <= 37:
                self.fg = c - 30
            elif 90 <= c <= 97:
                self.fg = c - 90 + 8
            elif c == 39:
                self.fg = None
            elif 40 <= c <= 47:
                self.bg = c - 40
            elif 100 <= c <= 107:
                self.bg = c - 100 + 8
            elif c == 49:
                self.bg = None
            elif c in (38, 48) and i + 1 < len(codes):
                if codes[i + 1] == 5 and i + 2 < len(codes):
                    value = colour_256(codes[i + 2])
                    i += 2
                elif codes[i + 1] == 2 and i + 4 < len(codes):
                    value = tuple(codes[i + 2:i + 5])
                    i += 4
                else:
                    value = None
                if c == 38:
                    self.fg = value
                else:
                    self.bg = value
            i += 1

    def colours(self):
        def rgb(colour, default, brighten):
            if colour is None:
                return default
            if isinstance(colour, tuple):
                return colour
            if brighten and colour < 8:
                colour += 8
            return PALETTE[colour]

        fg = rgb(self.fg, DEFAULT_FG, self.bold)
        bg = rgb(self.bg, DEFAULT_BG, False)
        return (bg, fg) if self.reverse else (fg, bg)


def parse(text, columns, rows):
    """The capture as a grid of (character, fg, bg) cells."""
    blank = (" ", DEFAULT_FG, DEFAULT_BG)
    grid = [[blank] * columns for _ in range(rows)]
    pen = Pen()
    for row, line in enumerate(text.split("\n")[:rows]):
        col = 0
        pos = 0
        while pos < len(line):
            m = SGR.match(line, pos)
            if m:
                pen.apply(m.group(1))
                pos = m.end()
                continue
            m = OTHER_ESCAPE.match(line, pos)
            if m:
                pos = m.end()
                continue
            ch = line[pos]
            pos += 1
            if ch == "\r" or col >= columns:
                continue
            fg, bg = pen.colours()
            grid[row][col] = (ch, fg, bg)
            col += 1
        # tmux leaves the attributes open past the end of the text; the rest of
        # the row is drawn in the default colours, as the terminal shows it.
    return grid


def render(grid, output, cursor, title):
    font = ImageFont.truetype(FONT_DIR + "DejaVuSansMono.ttf", FONT_SIZE)
    ascent, descent = font.getmetrics()
    cell_w = round(font.getlength("M"))
    cell_h = ascent + descent + 2
    rows, columns = len(grid), len(grid[0])
    width = columns * cell_w + 2 * PADDING
    height = rows * cell_h + 2 * PADDING + TITLE_HEIGHT

    image = Image.new("RGB", (width, height), DEFAULT_BG)
    draw = ImageDraw.Draw(image)
    # Title bar with the three window buttons.
    draw.rectangle([0, 0, width, TITLE_HEIGHT - 1], fill=(0x3A, 0x3A, 0x3A))
    for i, colour in enumerate([(0xFF, 0x5F, 0x57), (0xFE, 0xBC, 0x2E), (0x28, 0xC8, 0x40)]):
        x = 14 + i * 20
        draw.ellipse([x, 8, x + 12, 20], fill=colour)
    ui = ImageFont.truetype(FONT_DIR + "DejaVuSans.ttf", 13)
    tw = draw.textlength(title, font=ui)
    draw.text(((width - tw) / 2, 6), title, font=ui, fill=(0xD0, 0xD0, 0xD0))

    top = TITLE_HEIGHT + PADDING
    for r, row in enumerate(grid):
        for c, (ch, fg, bg) in enumerate(row):
            x = PADDING + c * cell_w
            y = top + r * cell_h
            if (c, r) == cursor:
                fg, bg = DEFAULT_BG, DEFAULT_FG
            if bg != DEFAULT_BG:
                draw.rectangle([x, y, x + cell_w - 1, y + cell_h - 1], fill=bg)
            if ch != " ":
                draw.text((x, y + 1), ch, font=font, fill=fg)
    image.save(output)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("capture")
    parser.add_argument("output")
    parser.add_argument("--cursor", help="COL,ROW of the cursor, drawn as a block")
    parser.add_argument("--size", default="80x25", help="COLSxROWS of the pane")
    parser.add_argument("--title", default="Terminal")
    args = parser.parse_args()

    columns, rows = (int(n) for n in args.size.lower().split("x"))
    cursor = tuple(int(n) for n in args.cursor.split(",")) if args.cursor else None
    with open(args.capture, encoding="utf-8", errors="replace") as f:
        grid = parse(f.read(), columns, rows)
    render(grid, args.output, cursor, args.title)
    return 0


if __name__ == "__main__":
    sys.exit(main())
