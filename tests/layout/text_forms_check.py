#!/usr/bin/env python3
"""Finds units and words written in a form the program does not use.

One form for each: "Н·м" (not "Н*м"), "°" (not "град."), a blank between a
number and its unit, "ОК" in Cyrillic letters on a button. The scan covers
the texts of the code (string literals), the report templates and the help
pages.
"""
import pathlib
import re
import sys

ROOTS = ("src", "apps", "data/Forms", "data/help")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
FORMS = [
    (re.compile(r"Н\*м"), "Н·м"),
    (re.compile(r"\bград\."), "°"),
    (re.compile(r"\d(?:мм|МПа|Н·м|об/мин)(?![A-Za-zА-Яа-я])"), "a blank between the number and its unit"),
    (re.compile(r"^OK$"), "ОК"),
]


def texts(path):
    text = path.read_text(encoding="utf-8")
    if path.suffix in (".cpp", ".h"):
        for number, line in enumerate(text.splitlines(), 1):
            for literal in LITERAL.findall(line):
                yield number, literal
    else:
        for number, line in enumerate(text.splitlines(), 1):
            yield number, re.sub(r"<[^>]*>", " ", line)


def main(repo):
    faults = []
    for root in ROOTS:
        for path in sorted((repo / root).rglob("*")):
            if path.suffix not in (".cpp", ".h", ".html") or not path.is_file():
                continue
            for number, text in texts(path):
                for pattern, form in FORMS:
                    if pattern.search(text):
                        faults.append(f"{path.relative_to(repo)}:{number}: {text.strip()[:80]!r}: write {form}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")))
