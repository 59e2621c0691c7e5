#!/usr/bin/env python3
"""Writes the big hostile inputs the cost measurements read, into DIR.

  bench/hostile_files.py DIR
  bench/hostile_files.py --seeds DIR    the same kinds within 1 MB each, as
                                        seeds of the long fuzzing runs (fuzz/run --long):
                                        DIR/data_file/*, DIR/csv/* (first byte: the table)

Data files start from a calculable pair (tests/data/geometry/helical_shaper),
so the commands run to their end; each adds one kind of bulk:
  short_keys.ortwal_dat       60 MB of short keys in one section
  subject_keys.ortwal_dat     the same keys as the subject
  sections.ortwal_dat         5 000 000 empty sections
  blank_tails.ortwal_dat      11 MB, every section ending in blank lines, keys to insert
  subject_word.ortwal_dat     a subject of one unbroken 1 MB word
  subject_lines.ortwal_dat    a subject of 200 000 lines
  regimes_1000.ortwal_dat, regimes_10000.ortwal_dat   that many load regimes
  csv/gear_b06.csv            a 64 MB table source (just under the import limit)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PAIR = os.path.join(HERE, "..", "tests", "data", "geometry", "helical_shaper.ortwal_dat")
MB = 1 << 20


def pair_sections():
    with open(PAIR, "rb") as f:
        return f.read()


def write(path, chunks):
    with open(path, "wb") as f:
        for chunk in chunks:
            f.write(chunk)


def numbered_keys(name, value, size):
    """Lines NAME0=VALUE, NAME1=VALUE, ... of about SIZE bytes in all."""
    written, k = 0, 0
    while written < size:
        line = b"%s%d=%s\r\n" % (name, k, value)
        written += len(line)
        k += 1
        yield line


def short_keys(size):
    yield pair_sections()
    yield b"[Notes]\r\n"
    yield from numbered_keys(b"k", b"1", size)


def subject_keys(size):
    keys = short_keys(size)
    pair = next(keys)
    next(keys)  # the [Notes] header
    yield b"[SubjectCalc]\r\n"
    yield from keys
    yield pair.replace(b"[SubjectCalc]", b"[Subject]")


def sections(count):
    yield pair_sections()
    for k in range(0, count, 10000):
        yield b"".join(b"[s%d]\r\n" % i for i in range(k, min(count, k + 10000)))


def blank_tails(size):
    # Input sections present but short of keys, each followed by blank lines:
    # every key the writer adds goes in before those lines.
    text = pair_sections().replace(b"\r\n[", b"\r\n\r\n\r\n[")
    yield text + b"\r\n\r\n"
    for name in (b"IniStrengthData", b"IniResourceData", b"IniRegimeData", b"IniProjectData", b"CalcData"):
        yield b"[" + name + b"]\r\n\r\n\r\n"
    yield b"[Notes]\r\n"
    yield from numbered_keys(b"note", b"x", size)
    yield b"\r\n\r\n"


def with_subject(subject_lines):
    text = pair_sections()
    start = text.index(b"[SubjectCalc]")
    end = text.index(b"[", start + 1)
    body = b"".join(b"S%d=%s\r\n" % (i + 1, line) for i, line in enumerate(subject_lines))
    return text[:start] + b"[SubjectCalc]\r\n" + body + text[end:]


def regimes(count):
    text = pair_sections()
    rows = b"".join(b"Th_k_%d=1.000\r\nTh_i_%d=2.000\r\nNved_%d=300.000\r\nQuanCycle_%d=0.000\r\n" % (k, k, k, k)
                    for k in range(1, count + 1))
    return text + b"[IniResourceData]\r\nQuanRegime=%d\r\n[IniRegimeData]\r\n" % count + rows


def csv_rows(size):
    head = b"TIP,STEP,MODULN,D1,D2,D3,D4\n"
    row = b"1,3,3.5,6.3,9.0,11,13\n"
    yield head + row * ((size - len(head)) // len(row))


def main():
    args = sys.argv[1:]
    seeds = args[:1] == ["--seeds"]
    if seeds:
        args = args[1:]
    if len(args) != 1:
        sys.exit(__doc__)
    out = args[0]
    if seeds:
        write_seeds(out)
        return
    os.makedirs(os.path.join(out, "csv"), exist_ok=True)
    write(os.path.join(out, "short_keys.ortwal_dat"), short_keys(60 * MB))
    write(os.path.join(out, "subject_keys.ortwal_dat"), subject_keys(60 * MB))
    write(os.path.join(out, "sections.ortwal_dat"), sections(5_000_000))
    write(os.path.join(out, "blank_tails.ortwal_dat"), blank_tails(11 * MB))
    write(os.path.join(out, "subject_word.ortwal_dat"), [with_subject([b"\xc6" * MB])])
    write(os.path.join(out, "subject_lines.ortwal_dat"), [with_subject([b"line %d" % i for i in range(200_000)])])
    for n in (1000, 10000):
        write(os.path.join(out, "regimes_%d.ortwal_dat" % n), [regimes(n)])
    write(os.path.join(out, "csv", "gear_b06.csv"), csv_rows(64 * MB - 4096))


def write_seeds(out):
    data = os.path.join(out, "data_file")
    csv = os.path.join(out, "csv")
    os.makedirs(data, exist_ok=True)
    os.makedirs(csv, exist_ok=True)
    limit = MB - 1024
    write(os.path.join(data, "short_keys"), short_keys(limit - 1024))
    write(os.path.join(data, "sections"), sections(limit // 12))
    write(os.path.join(data, "blank_tails"), blank_tails(limit - 4096))
    write(os.path.join(data, "subject_word"), [with_subject([b"\xc6" * (limit - 1024)])])
    write(os.path.join(data, "subject_lines"), [with_subject([b"line %d" % i for i in range(limit // 20)])])
    write(os.path.join(data, "regimes"), [regimes(10000)])
    write(os.path.join(csv, "gear_b06"), [b"\x05"] + list(csv_rows(limit)))  # the first byte picks gear_b06


if __name__ == "__main__":
    main()
