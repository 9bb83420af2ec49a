#!/usr/bin/env python3
"""Write a large, realistic verse file for the VORTALLY benchmark.

The file has the usual four-line header (signature, NOCLS, 14, 365) and then
verses, every line ended by CR LF:

    normal   1 to 3 text lines of 60 to 79 characters (the last one ending
             in "."), a reference line "  -- <Book> <chapter>:<verse>" and
             a terminator line "@"
    short    one text line of 30 to 59 characters, the reference line and "@"

The text is made of pseudo-random words from a fixed seed, so the same
arguments always give the same bytes. A pool of distinct verses is built once
and then written over and over in big blocks, which keeps generation at disk
speed even for files of several GiB.

The file ends either after a given number of verses (--verses) or after the
first verse that brings it to at least a given size (--size). The number of
terminator lines written is printed on standard output.

The output is written to a temporary name next to the target and renamed at
the end, so a file of the final name is always complete.

Usage:
    make_bench_verse_file.py --output PATH (--verses N | --size BYTES)
                             [--style normal|short] [--seed S]
"""

import argparse
import os
import random
import sys

SIGNATURE_LINE = ("VORQUOTE.VQT - verse file of VORLIX, "
                  "the Bible verse of the day program 1.0")
HEADER_LINES = [SIGNATURE_LINE, "NOCLS", "14", "365"]
LINE_END = b"\r\n"
POOL_VERSES = 4096
BLOCK_BYTES = 4 << 20

WORDS = """
and the of that he unto shall for his they is in him them not with be all
thou thy was which my me said but ye their have will thee from as are when
this out were upon man by you israel king up there hath then people came had
house into on her come one we children before your also day land men shall
against lord god earth heaven light darkness water spirit word life love
peace grace mercy truth glory righteousness faith hope strength salvation
heart soul mind fear wisdom understanding blessed holy father son brother
mountain river sea city gate temple altar bread wine field harvest shepherd
sheep lamb way path walk stand rise keep remember forget behold hear speak
give take bring send know believe trust rejoice praise sing pray seek find
""".split()

BOOKS = """
Genesis Exodus Leviticus Numbers Deuteronomy Joshua Judges Ruth Samuel Kings
Chronicles Ezra Nehemiah Esther Job Psalms Proverbs Ecclesiastes Isaiah
Jeremiah Lamentations Ezekiel Daniel Hosea Joel Amos Jonah Micah Nahum
Habakkuk Zephaniah Haggai Zechariah Malachi Matthew Mark Luke John Acts
Romans Corinthians Galatians Ephesians Philippians Colossians Thessalonians
Timothy Titus Philemon Hebrews James Peter Jude Revelation
""".split()


def text_line(rng, low, high):
    """One line of words whose length lies between low and high."""
    target = rng.randint(low, high)
    words = []
    length = 0
    while True:
        word = rng.choice(WORDS)
        extra = len(word) + (1 if words else 0)
        if length + extra > high:
            if length >= low:
                break
            continue
        words.append(word)
        length += extra
        if length >= target:
            break
    line = " ".join(words)
    return line[0].upper() + line[1:]


def make_verse(rng, style):
    if style == "short":
        lines = [text_line(rng, 30, 58)]
    else:
        lines = [text_line(rng, 60, 78) for _ in range(rng.randint(1, 3))]
    lines[-1] = lines[-1] + "."
    reference = "  -- %s %d:%d" % (rng.choice(BOOKS), rng.randint(1, 150),
                                   rng.randint(1, 176))
    lines += [reference, "@"]
    return b"".join(line.encode("ascii") + LINE_END for line in lines)


def write_file(handle, pool, verses, size):
    """Writes verses from the pool; returns the number of verses written."""
    written = 0
    total = 0
    header = b"".join(line.encode("ascii") + LINE_END for line in HEADER_LINES)
    handle.write(header)
    total += len(header)

    per_block = max(1, BLOCK_BYTES // sum(len(v) for v in pool)) * len(pool)
    block = b"".join(pool[i % len(pool)] for i in range(per_block))

    def wanted_more(extra_verses, extra_bytes):
        if verses is not None:
            return written + extra_verses <= verses
        return total + extra_bytes < size

    # Whole blocks while the whole block still falls short of the goal, then
    # verse by verse up to the goal.
    while wanted_more(per_block, len(block)):
        handle.write(block)
        written += per_block
        total += len(block)
    tail = []
    index = written % len(pool)
    while (written < verses) if verses is not None else (total < size):
        verse = pool[index]
        tail.append(verse)
        written += 1
        total += len(verse)
        index = (index + 1) % len(pool)
    handle.write(b"".join(tail))
    return written


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True)
    goal = parser.add_mutually_exclusive_group(required=True)
    goal.add_argument("--verses", type=int)
    goal.add_argument("--size", type=int)
    parser.add_argument("--style", choices=["normal", "short"],
                        default="normal")
    parser.add_argument("--seed", type=int, default=1611)
    args = parser.parse_args()

    rng = random.Random(args.seed)
    pool = [make_verse(rng, args.style) for _ in range(POOL_VERSES)]

    temporary = args.output + ".partial"
    with open(temporary, "wb", buffering=BLOCK_BYTES) as handle:
        count = write_file(handle, pool, args.verses, args.size)
    os.replace(temporary, args.output)
    print(count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
