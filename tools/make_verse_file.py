#!/usr/bin/env python3
"""Build data/VORQUOTE.VQT, the verse file shipped with VORLIX.

The verse texts come only from the King James Version as carried by the
Debian package bible-kjv (its `bible` command); the verses to take are listed
in tools/references.txt, one reference such as "John 3:16" per line.

The file written has CR LF line ends throughout:

    line 1   the signature line that VORLIX checks byte for byte
    line 2   NOCLS
    line 3   14 (yellow)
    line 4   the number of verses
    then for every reference: the verse text wrapped at word boundaries to
    at most 79 columns, a line "  -- <reference>", and a terminator line "@".

Anything unexpected (an unknown book, a reference that the package does not
hold, a byte that is not plain printable ASCII, a text line that would start
with "@") stops the script with an error and leaves the output untouched.

Usage:
    tools/make_verse_file.py            write data/VORQUOTE.VQT
    tools/make_verse_file.py --check    rebuild in memory and fail unless
                                        data/VORQUOTE.VQT is identical
    tools/make_verse_file.py --output FILE   write FILE instead
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

SIGNATURE_LINE = ("VORQUOTE.VQT - verse file of VORLIX, "
                  "the Bible verse of the day program 1.0")
SCREEN_OPTION = "NOCLS"
VERSE_COLOR = 14            # yellow
VERSE_COUNT = 365           # one verse for every day of the year
MAX_COLUMNS = 79
TERMINATOR = "@"
REFERENCE_PREFIX = "  -- "
BIBLE_DATA_DIR = "/usr/lib"  # where bible-kjv installs bible.data

# Book names as written in references.txt, with the abbreviation that
# `bible -f` prints in front of a verse of that book.  The abbreviation is
# used to prove that the package returned the very verse that was asked
# for: `bible` quietly moves an out-of-range chapter or verse to the
# nearest one that exists, and reads an unknown book name as some other book.
BOOKS = {
    "Genesis": "Ge", "Exodus": "Exo", "Leviticus": "Lev", "Numbers": "Num",
    "Deuteronomy": "Deu", "Joshua": "Josh", "Judges": "Jdgs", "Ruth": "Ruth",
    "1 Samuel": "1Sm", "2 Samuel": "2Sm", "1 Kings": "1Ki", "2 Kings": "2Ki",
    "1 Chronicles": "1Chr", "2 Chronicles": "2Chr", "Ezra": "Ezra",
    "Nehemiah": "Neh", "Esther": "Est", "Job": "Job", "Psalms": "Psa",
    "Proverbs": "Prv", "Ecclesiastes": "Eccl", "Song of Solomon": "SSol",
    "Isaiah": "Isa", "Jeremiah": "Jer", "Lamentations": "Lam",
    "Ezekiel": "Eze", "Daniel": "Dan", "Hosea": "Hos", "Joel": "Joel",
    "Amos": "Amos", "Obadiah": "Obad", "Jonah": "Jonah", "Micah": "Mic",
    "Nahum": "Nahum", "Habakkuk": "Hab", "Zephaniah": "Zep", "Haggai": "Hag",
    "Zechariah": "Zec", "Malachi": "Mal",
    "Matthew": "Mat", "Mark": "Mark", "Luke": "Luke", "John": "John",
    "Acts": "Acts", "Romans": "Rom", "1 Corinthians": "1Cor",
    "2 Corinthians": "2Cor", "Galatians": "Gal", "Ephesians": "Eph",
    "Philippians": "Phi", "Colossians": "Col", "1 Thessalonians": "1Th",
    "2 Thessalonians": "2Th", "1 Timothy": "1Tim", "2 Timothy": "2Tim",
    "Titus": "Titus", "Philemon": "Phmn", "Hebrews": "Heb", "James": "Jas",
    "1 Peter": "1Pet", "2 Peter": "2Pet", "1 John": "1Jn", "2 John": "2Jn",
    "3 John": "3Jn", "Jude": "Jude", "Revelation": "Rev",
}

REFERENCE_PATTERN = re.compile(r"^([1-3] )?([A-Z][a-z]+(?: of [A-Z][a-z]+)?)"
                               r" ([1-9][0-9]*):([1-9][0-9]*)$")


class BuildError(Exception):
    """A reason to refuse to build the verse file."""


def read_references(path):
    """Return the references of the list, in order, checked for form,
    known book names and duplicates.  Blank lines and lines starting with
    "#" are skipped."""
    references = []
    seen = set()
    with open(path, encoding="ascii") as listing:
        for number, raw in enumerate(listing, start=1):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            match = REFERENCE_PATTERN.match(line)
            if not match:
                raise BuildError(f"{path}:{number}: not a reference: {line!r}")
            book = (match.group(1) or "") + match.group(2)
            if book not in BOOKS:
                raise BuildError(f"{path}:{number}: unknown book {book!r}")
            if line in seen:
                raise BuildError(f"{path}:{number}: duplicate {line!r}")
            seen.add(line)
            references.append((line, book, match.group(3), match.group(4)))
    if len(references) != VERSE_COUNT:
        raise BuildError(f"{path}: {len(references)} references, "
                         f"expected {VERSE_COUNT}")
    return references


def fetch_verse(reference, book, chapter, verse):
    """Ask the bible-kjv package for one verse and return its text."""
    query = book.replace(" ", "") + f"{chapter}:{verse}"
    result = subprocess.run(
        ["bible", "-f", "-p", BIBLE_DATA_DIR, query],
        stdin=subprocess.DEVNULL, capture_output=True,
        env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C"},
        check=False)
    expected = f"{BOOKS[book]}{chapter}:{verse} "
    output = result.stdout
    if (result.returncode != 0 or result.stderr
            or not output.endswith(b"\n") or output.count(b"\n") != 1):
        raise BuildError(f"{reference}: unexpected answer from bible: "
                         f"status {result.returncode}, "
                         f"output {output!r}, errors {result.stderr!r}")
    for byte in output[:-1]:
        if byte < 32 or byte > 126:
            raise BuildError(f"{reference}: byte {byte} is not plain "
                             f"printable ASCII")
    line = output[:-1].decode("ascii")
    if not line.startswith(expected):
        raise BuildError(f"{reference}: not found in the package "
                         f"(it answered {line[:40]!r})")
    text = line[len(expected):]
    if not text or text != " ".join(text.split()):
        raise BuildError(f"{reference}: unexpected spacing in {text!r}")
    return text


def wrap(text, width):
    """Break text at blanks into lines of at most width characters."""
    lines = []
    current = ""
    for word in text.split(" "):
        if len(word) > width:
            raise BuildError(f"word longer than {width} columns: {word!r}")
        if not current:
            current = word
        elif len(current) + 1 + len(word) <= width:
            current += " " + word
        else:
            lines.append(current)
            current = word
    lines.append(current)
    return lines


def build_lines(references):
    """Return every line of the verse file, without line ends."""
    lines = [SIGNATURE_LINE, SCREEN_OPTION, str(VERSE_COLOR),
             str(len(references))]
    for reference, book, chapter, verse in references:
        body = wrap(fetch_verse(reference, book, chapter, verse), MAX_COLUMNS)
        body.append(REFERENCE_PREFIX + reference)
        for line in body:
            if line.startswith(TERMINATOR):
                raise BuildError(f"{reference}: a text line would start "
                                 f"with {TERMINATOR!r}: {line!r}")
        lines.extend(body)
        lines.append(TERMINATOR)
    return lines


def encode(lines):
    """Join the lines with CR LF, check the result and return its bytes."""
    data = b"".join(line.encode("ascii") + b"\r\n" for line in lines)
    if len(SIGNATURE_LINE) != 75:
        raise BuildError("the signature line must be 75 characters")
    if any(len(line) > MAX_COLUMNS for line in lines):
        raise BuildError(f"a line is longer than {MAX_COLUMNS} columns")
    if any(byte > 126 or (byte < 32 and byte not in (10, 13))
           for byte in data):
        raise BuildError("the file would hold a byte that is not plain ASCII")
    if any(line.startswith(TERMINATOR) for line in lines[:4]):
        raise BuildError("a header line would start with the terminator")
    terminators = sum(1 for line in lines if line.startswith(TERMINATOR))
    if terminators != int(lines[3]) or terminators != VERSE_COUNT:
        raise BuildError(f"{terminators} terminator lines, header says "
                         f"{lines[3]}")
    return data


def write_atomically(path, data):
    directory = os.path.dirname(os.path.abspath(path))
    os.makedirs(directory, exist_ok=True)
    handle, temporary = tempfile.mkstemp(dir=directory, prefix=".vorquote.")
    try:
        with os.fdopen(handle, "wb") as out:
            out.write(data)
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--references",
                        default=os.path.join(root, "tools", "references.txt"))
    parser.add_argument("--output",
                        default=os.path.join(root, "data", "VORQUOTE.VQT"))
    parser.add_argument("--check", action="store_true",
                        help="compare with the existing file, write nothing")
    options = parser.parse_args()
    try:
        data = encode(build_lines(read_references(options.references)))
    except (BuildError, OSError) as failure:
        print(f"make_verse_file: {failure}", file=sys.stderr)
        return 1
    if options.check:
        try:
            with open(options.output, "rb") as existing:
                same = existing.read() == data
        except OSError as failure:
            print(f"make_verse_file: {failure}", file=sys.stderr)
            return 1
        if not same:
            print(f"make_verse_file: {options.output} differs from what "
                  f"the references and the package give", file=sys.stderr)
            return 1
        print(f"{options.output} is up to date ({VERSE_COUNT} verses)")
        return 0
    write_atomically(options.output, data)
    print(f"wrote {options.output} ({VERSE_COUNT} verses, {len(data)} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
