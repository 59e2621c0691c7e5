#!/usr/bin/env python3
"""The source folders form three rings, each using only those inside it: the
engine (model, geometry, strength), the files and forms around it (support,
tables, forms, entry, report) and the Qt side (render, ui, module). A folder
includes only folders of its own ring or an inner one, never a folder that
includes it back, and only the Qt side includes Qt.
Usage: ring_check.py SRC_DIR; prints each violation, exits 1 on any."""
import os
import re
import sys

RINGS = {
    "model": 0, "geometry": 0, "strength": 0,
    "support": 1, "tables": 1, "forms": 1, "entry": 1, "report": 1,
    "render": 2, "ui": 2, "module": 2,
}
PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')
QT_INCLUDE = re.compile(r"^\s*#\s*include\s+<Q")


def main():
    src = sys.argv[1]
    uses = {}
    problems = []
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        if folder not in RINGS:
            problems.append(f"{folder}/: a folder of no ring; add it to tests/layout/ring_check.py")
            continue
        uses[folder] = set()
        for name in sorted(os.listdir(path)):
            if not name.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(path, name), encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    where = f"{folder}/{name}:{number}"
                    if QT_INCLUDE.match(line) and RINGS[folder] < 2:
                        problems.append(f"{where}: Qt outside the Qt side: {line.strip()}")
                    m = PROJECT_INCLUDE.match(line)
                    if not m or m.group(1) == folder:
                        continue
                    used = m.group(1)
                    if used not in RINGS:
                        continue  # the public header's own folder (include/ortwal)
                    uses[folder].add(used)
                    if RINGS[used] > RINGS[folder]:
                        problems.append(f"{where}: the {folder}/ ring reaches out to {used}/: {line.strip()}")
    for a in uses:
        for b in uses[a]:
            if a < b and a in uses.get(b, set()):
                problems.append(f"{a}/ and {b}/ include each other")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
