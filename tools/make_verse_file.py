#!/usr/bin/env python3
"""Build the verse files shipped with VORLIX from the installed Bibles.

The verses to take are listed in tools/references.txt, one reference such as
"John 3:16" per line.  Each file is built by `vqt new` (the same code that
`vqt add` uses), which takes the text from a SWORD module, refuses a
reference the module does not hold exactly, and writes CR LF line ends
throughout.  Three sets are made from the one list:

    data/VORQUOTE.VQT          the King James Version (module KJV), the
                               default VORQUOTE.VQT; English book names
    data/WEB/VORQUOTE.VQT      from the World English Bible (module WEB); a
                               changed text (code page 437, no notes), so its
                               reference lines do not name it "(WEB)"
    data/RV1909/VORQUOTE.VQT   the Reina-Valera 1909 (module RV1909), with the
                               Spanish book names: "  -- Salmos 23:1 (RV1909)"

Every file has:

    line 1   the signature line that VORLIX checks byte for byte
    line 2   NOCLS
    line 3   14 (yellow)
    line 4   the number of verses
    then for every reference: the verse text wrapped at word boundaries to
    at most 79 columns, a line "  -- <reference>", and a terminator line "@".

This script checks the list (form, no duplicates, 365 references), has vqt
build each file in a scratch directory, lets `vqt check` pass it, and then
compares it with the shipped file or writes it.  vqt's warnings (characters
shown by a stand-in in code page 437) are printed.  Anything unexpected stops
the script with an error and leaves the files untouched.

Usage:
    tools/make_verse_file.py            write the three files under data/
    tools/make_verse_file.py --check    rebuild in a scratch directory and fail
                                        unless every file is identical
    tools/make_verse_file.py --data DIR   write under DIR instead of data/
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

# (directory under data/, --bible, language of the book names, the reference
# suffix to drop).  The World English Bible may not be called by its name
# once changed; converting it to code page 437 changes characters (quotes,
# dashes) and leaves the notes out, so its set does not carry the name.
VERSE_SETS = (
    ("", "KJV", "C", None),
    ("WEB", "WEB", "C", " (WEB)"),
    ("RV1909", "RV1909", "es_ES.UTF-8", None),
)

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


def build_with_vqt(vqt, references_path, bible, language, drop_suffix):
    """Have vqt build the verse file of `bible` from the list; return its
    bytes and vqt's warnings."""
    environment = {name: value for name, value in os.environ.items()
                   if not name.startswith("LC_") and name != "LANG"}
    environment["LC_ALL"] = language
    warnings = []
    with tempfile.TemporaryDirectory(prefix="vqt") as scratch:
        for command in (["new", "--no-backup", "-C", scratch, "--bible", bible,
                         "--colour", str(VERSE_COLOR), "-f", references_path],
                        ["check", "--strict", "--quiet", scratch]):
            result = subprocess.run([vqt] + command, stdin=subprocess.DEVNULL,
                                    capture_output=True, check=False,
                                    env=environment)
            if result.returncode != 0:
                raise BuildError(f"vqt {command[0]} --bible {bible} failed (status "
                                 f"{result.returncode}): "
                                 f"{(result.stderr or result.stdout).decode(errors='replace').strip()}")
            if command[0] == "new":
                warnings = result.stderr.decode(errors="replace").splitlines()
        with open(os.path.join(scratch, "VORQUOTE.VQT"), "rb") as built:
            data = built.read()
    lines = data.split(b"\r\n")
    if (not lines or lines[0].decode("ascii") != SIGNATURE_LINE
            or lines[1].decode("ascii") != SCREEN_OPTION
            or int(lines[3]) != VERSE_COUNT):
        raise BuildError(f"vqt built an unexpected header for {bible}")
    if drop_suffix:
        suffix = drop_suffix.encode("ascii")
        lines = [line[:-len(suffix)] if line.startswith(b"  -- ")
                 and line.endswith(suffix) else line for line in lines]
        data = b"\r\n".join(lines)
    return data, warnings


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
    parser.add_argument("--data", default=os.path.join(root, "data"),
                        help="the directory of the verse files")
    parser.add_argument("--vqt", default=None,
                        help="the vqt program that builds the files")
    parser.add_argument("--check", action="store_true",
                        help="compare with the existing files, write nothing")
    options = parser.parse_args()
    built = []
    try:
        read_references(options.references)
        vqt = options.vqt or find_vqt(root)
        for directory, bible, language, drop_suffix in VERSE_SETS:
            data, warnings = build_with_vqt(vqt, options.references, bible,
                                            language, drop_suffix)
            for warning in warnings:
                print(f"{bible}: {warning}")
            output = os.path.join(options.data, directory, "VORQUOTE.VQT")
            built.append((output, data))
    except (BuildError, OSError) as failure:
        print(f"make_verse_file: {failure}", file=sys.stderr)
        return 1
    if options.check:
        stale = []
        for output, data in built:
            try:
                with open(output, "rb") as existing:
                    if existing.read() != data:
                        stale.append(output)
            except OSError as failure:
                print(f"make_verse_file: {failure}", file=sys.stderr)
                return 1
        for output in stale:
            print(f"make_verse_file: {output} differs from what the "
                  f"references and the Bibles give", file=sys.stderr)
        if stale:
            return 1
        print(f"the {len(built)} verse files are up to date "
              f"({VERSE_COUNT} verses each)")
        return 0
    for output, data in built:
        write_atomically(output, data)
        print(f"wrote {output} ({VERSE_COUNT} verses, {len(data)} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
