#!/usr/bin/env python3
"""Writes COUNT data files into DIR, each a fixture with varied inputs: file k
is fixture k mod n with its shifts, centre distance, tip diameters, face
widths and (with the shifts given) wheel tooth number moved by steps that depend on k; keys a fixture
lacks stay absent. Prints the files' paths, one a line.
Usage: vary_fixtures.py DIR COUNT FIXTURE..."""
import os
import re
import sys

# key: (step, period, decimals): the value moves by step * (k mod period).
VARIED = {
    "X1": (0.05, 9, 5), "X2": (-0.04, 7, 5), "Aw": (0.25, 5, 3),
    "Da1": (0.1, 3, 3), "Da2": (0.1, 4, 3), "B1": (1.0, 11, 3), "B2": (1.0, 13, 3), "Z2": (1, 6, 0),
}


def vary(text, k):
    def replace(m):
        key = m.group(1).decode()
        if key == "Z2" and b"VariantCalc=vcX" not in text:
            return m.group(0)  # the centre distance or tip diameters given fit this wheel only
        step, period, decimals = VARIED[key]
        moved = float(m.group(2)) + step * (k % period)
        return ("%s=%.*f" % (key, decimals, moved)).encode()
    keys = "|".join(VARIED).encode()
    return re.sub(rb"^(" + keys + rb")=([-0-9.]+)", replace, text, flags=re.M)


def main():
    out_dir, count, fixtures = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    sources = [open(f, "rb").read() for f in fixtures]
    os.makedirs(out_dir, exist_ok=True)
    for k in range(count):
        name = os.path.join(out_dir, "pair%04d.ortwal_dat" % k)
        with open(name, "wb") as f:
            f.write(vary(sources[k % len(sources)], k))
        print(name)


if __name__ == "__main__":
    main()
