#!/usr/bin/env python3
"""Finds words that mix Latin and Cyrillic letters in the program's texts.

A Latin C or o inside a Russian word looks right on screen but is another
text to the dictionary, to a search and to a screen reader. Escapes (\\u0441,
\\n) are read as word breaks, so a deliberate former wording written with
an escape passes.
"""
import pathlib
import re
import sys

ROOTS = ("src", "apps", "data")
SUFFIXES = {".cpp", ".h", ".html", ".txt", ".csv", ".md", ".ini", ".json", ".tsv"}
ESCAPE = re.compile(r"\\(u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|x[0-9A-Fa-f]{2}|[nrt\\\"'])")
WORD = re.compile(r"[A-Za-z\u0400-\u04FF]+")
LATIN = re.compile(r"[A-Za-z]")
CYRILLIC = re.compile(r"[\u0400-\u04FF]")


def mixed_words(text):
    for line_number, line in enumerate(text.splitlines(), 1):
        for word in WORD.findall(ESCAPE.sub(" ", line)):
            if LATIN.search(word) and CYRILLIC.search(word):
                yield line_number, word


def main(repo):
    faults = []
    for root in ROOTS:
        for path in sorted((repo / root).rglob("*")):
            if path.suffix not in SUFFIXES or not path.is_file():
                continue
            try:
                text = path.read_text(encoding="utf-8")
            except UnicodeDecodeError:
                continue  # a Windows-1251 table or dictionary; their readers check them
            faults += [f"{path.relative_to(repo)}:{n}: {w}" for n, w in mixed_words(text)]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")))
