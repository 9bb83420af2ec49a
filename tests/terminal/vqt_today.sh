#!/bin/bash
# vqt today against the algorithm as the manual writes it, computed here
# independently in Python: the same verse number for every day of two whole
# years of the shipped file, and for other verse counts; every output is valid JSON; the day is
# the local day of TZ.
set -u

source_dir=${SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
vqt=${VQT:-${BUILD_DIR:-$source_dir/build}/vqt/vqt}

if ! command -v python3 >/dev/null 2>&1; then
  echo "SKIP: python3 is not installed; vqt today not checked against the manual"
  exit 77
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

exec python3 - "$vqt" "$source_dir" "$scratch" <<'PYTHON'
import datetime, json, os, subprocess, sys, time

vqt, source_dir, scratch = sys.argv[1:4]
M = (1 << 64) - 1
failures = 0

def fail(message):
    global failures
    failures += 1
    print("FAIL:", message)

# The algorithm of vqt.1, section "The verse of the day".
def splitmix64(state):
    while True:
        state = (state + 0x9E3779B97F4A7C15) & M
        z = state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & M
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & M
        yield z ^ (z >> 31)

def below(rng, n):
    t = (1 << 64) % n
    x = next(rng)
    while x < t:
        x = next(rng)
    return x % n

def verse_of(day, n):
    d = (day - datetime.date(2000, 1, 1)).days
    c, p = d // n, d % n
    rng = splitmix64((c * 65536 + n) & M)
    a = list(range(1, n + 1))
    for i in range(n - 1, 0, -1):
        j = below(rng, i + 1)
        a[i], a[j] = a[j], a[i]
    return a[p]

def today(*arguments, env=None):
    run = subprocess.run([vqt, "today", *arguments], capture_output=True, env=env)
    if run.returncode != 0:
        fail(f"vqt today {' '.join(arguments)}: status {run.returncode}: {run.stderr!r}")
        return None
    try:
        return json.loads(run.stdout.decode("utf-8")) if "--json" in arguments else run.stdout
    except ValueError as error:
        fail(f"vqt today {' '.join(arguments)}: not JSON in UTF-8 ({error}): {run.stdout!r}")
        return None

def numbered_file(name, count):
    directory = os.path.join(scratch, name)
    os.makedirs(directory)
    signature = open(os.path.join(source_dir, "data", "VORQUOTE.VQT"), "rb").read().split(b"\r\n")[0]
    lines = [signature, b"NOCLS", b"14", str(count).encode()]
    for k in range(1, count + 1):
        # Quotes, backslashes and bytes above 127 test the JSON strings too.
        lines += [b'Verse %d "\\" \x82 \x07' % k, b"@"]
    open(os.path.join(directory, "VORQUOTE.VQT"), "wb").write(b"\r\n".join(lines) + b"\r\n")
    return directory

# The shipped file for two whole years; small counts for some weeks.
files = [(os.path.join(source_dir, "data"), None, 730), (numbered_file("seven", 7), 7, 70), (numbered_file("one", 1), 1, 10)]
first = datetime.date(2025, 1, 1)
for directory, count, days in files:
    for k in range(days):
        day = first + datetime.timedelta(days=k)
        got = today("--json", "--date", day.isoformat(), directory)
        if got is None:
            continue
        n = count if count is not None else got["of"]
        if got["date"] != day.isoformat() or got["of"] != n or got["number"] != verse_of(day, n):
            fail(f"{directory} on {day}: {got}, the manual says verse {verse_of(day, n)} of {n}")
            break
        if count is not None and got["text"] != [f'Verse {got["number"]} "\\" \u00e9 \u2022']:
            fail(f"{directory} on {day}: text {got['text']}")
            break

# The date of a run without --date is the local date in TZ, far east and far west.
for zone in ("XST-14", "YST+12", "UTC0"):
    env = dict(os.environ, TZ=zone)
    before = subprocess.run(["date", "+%F"], capture_output=True, env=env, text=True).stdout.strip()
    got = today("--json", os.path.join(source_dir, "data"), env=env)
    after = subprocess.run(["date", "+%F"], capture_output=True, env=env, text=True).stdout.strip()
    if got is not None and got["date"] not in (before, after):
        fail(f"TZ={zone}: date {got['date']}, the local date is {before}")

# Plain text is in the locale's character set: ASCII stand-ins under C,
# UTF-8 under C.UTF-8; never a control byte.
seven = os.path.join(scratch, "seven")
for locale, expected in (("C", ' "\\" e .\n'), ("C.UTF-8", ' "\\" \u00e9 \u2022\n')):
    env = dict(os.environ, LC_ALL=locale)
    got = today("--date", "2026-12-13", seven, env=env)
    number = verse_of(datetime.date(2026, 12, 13), 7)
    want = (f"Verse {number}" + expected).encode("utf-8")
    if got is not None and got != want:
        fail(f"LC_ALL={locale}: {got!r}, expected {want!r}")

print(f"{failures} failure(s)")
sys.exit(1 if failures else 0)
PYTHON
