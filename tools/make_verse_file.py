#!/usr/bin/env python3
"""Build data/VORQUOTE.VQT, the verse file shipped with VORLIX.

The verses to take are listed in tools/references.txt, one reference such as
"John 3:16" per line.  The file itself is built by `vqt new` (the same code
that `vqt add` uses), which takes the King James text from the Debian
package bible-kjv (its `bible` command), refuses a reference the package does
not hold exactly, and writes CR LF line ends throughout:

    line 1   the signature line that VORLIX checks byte for byte
    line 2   NOCLS
    line 3   14 (yellow)
    line 4   the number of verses
    then for every reference: the verse text wrapped at word boundaries to
    at most 79 columns, a line "  -- <reference>", and a terminator line "@".

This script checks the list (form, known book names, no duplicates, 365
references), has vqt build the file in a scratch directory, lets `vqt check`
pass it, and then compares it with the shipped file or writes it.  Anything
unexpected stops the script with an error and leaves the output untouched.

Usage:
    tools/make_verse_file.py            write data/VORQUOTE.VQT
    tools/make_verse_file.py --check    rebuild in a scratch directory and fail
                                        unless data/VORQUOTE.VQT is identical
    tools/make_verse_file.py --output FILE   write FILE instead
    tools/make_verse_file.py --vqt PROGRAM   the vqt to use (default: the
                                        build's build/vqt/vqt, else vqt on PATH)
"""

import argparse
import os
import re
import subprocess
import shutil
import sys
import tempfile

SIGNATURE_LINE = ("VORQUOTE.VQT - verse file of VORLIX, "
                  "the Bible verse of the day program 1.0")
SCREEN_OPTION = "NOCLS"
VERSE_COLOR = 14            # yellow
VERSE_COUNT = 365           # one verse for every day of the year

REFERENCE_PATTERN = re.compile(r"^([1-3] )?([A-Z][a-z]+(?: of [A-Z][a-z]+)?)"
                               r" ([1-9][0-9]*):([1-9][0-9]*)$")


class BuildError(Exception):
    """A reason to refuse to build the verse file."""


def read_references(path):
    """Return the references of the list, in order, checked for form and
    duplicates (vqt refuses unknown book names).  Blank lines and lines starting with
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
            if line in seen:
                raise BuildError(f"{path}:{number}: duplicate {line!r}")
            seen.add(line)
            references.append(line)
    if len(references) != VERSE_COUNT:
        raise BuildError(f"{path}: {len(references)} references, "
                         f"expected {VERSE_COUNT}")
    return references


def build_with_vqt(vqt, references_path):
    """Have vqt build the verse file from the list; return its bytes."""
    with tempfile.TemporaryDirectory(prefix="vqt") as scratch:
        for command in (["new", "--no-backup", "-C", scratch,
                         "--colour", str(VERSE_COLOR), "-f", references_path],
                        ["check", "--strict", "--quiet", scratch]):
            result = subprocess.run([vqt] + command, stdin=subprocess.DEVNULL,
                                    capture_output=True, check=False)
            if result.returncode != 0:
                raise BuildError(f"vqt {command[0]} failed (status "
                                 f"{result.returncode}): "
                                 f"{(result.stderr or result.stdout).decode(errors='replace').strip()}")
        with open(os.path.join(scratch, "VORQUOTE.VQT"), "rb") as built:
            data = built.read()
    lines = data.split(b"\r\n")
    if (not lines or lines[0].decode("ascii") != SIGNATURE_LINE
            or lines[1].decode("ascii") != SCREEN_OPTION
            or int(lines[3]) != VERSE_COUNT):
        raise BuildError("vqt built an unexpected header")
    return data


def find_vqt(root):
    built = os.path.join(root, "build", "vqt", "vqt")
    if os.access(built, os.X_OK):
        return built
    found = shutil.which("vqt")
    if not found:
        raise BuildError("vqt not found: build it first (make) or name it "
                         "with --vqt")
    return found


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
    parser.add_argument("--vqt", default=None,
                        help="the vqt program that builds the file")
    parser.add_argument("--check", action="store_true",
                        help="compare with the existing file, write nothing")
    options = parser.parse_args()
    try:
        read_references(options.references)
        vqt = options.vqt or find_vqt(root)
        data = build_with_vqt(vqt, options.references)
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
