#!/usr/bin/env python3
"""docs/json.md documents every JSON member the batch tool prints, every code
its JSON may carry and every command it has: the members of the golden JSON
files under tests/data and of every command's output on the fixtures (each
command whose help offers --json, run on every fixture and on the files `new`
makes, a file with reading warnings among them), the code names `ortwal-docs
codes` lists, and the commands the overview lists. A name is documented when it
appears in docs/json.md as `name`; the members of a data file's image (the
object `show` prints, the object `calcData`) may instead be keys of
docs/data-file.md. Prints every undocumented name with where it was seen.
Usage: json_doc_test.py ORTWAL_CALC ORTWAL_DOCS DOCS_DIR TEST_DATA_DIR"""
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

CALC, DOCS_TOOL, DOCS, DATA = (os.path.abspath(a) for a in sys.argv[1:5])


def documented(path):
    with open(path, encoding="utf-8") as f:
        return set(re.findall(r"`([^`\s]+)`", f.read()))


def run(*args, cwd=None):
    return subprocess.run(args, capture_output=True, text=True, cwd=cwd)


def commands():
    """The commands of the overview (its English one), each with whether its help offers --json."""
    overview = run(CALC, "--lang", "en", "--help").stdout
    listed = overview.split("\nCommands:\n", 1)[1].split("\n\n", 1)[0]
    names = []
    for line in listed.splitlines():
        m = re.match(r"^  ([a-z][a-z-]*)", line)
        if m and m.group(1) not in names:
            names.append(m.group(1))
    return {name: re.search(r"^  --json\b", run(CALC, "help", name).stdout, re.M) is not None for name in names}


def outputs(tmp, with_json):
    """(where, document) of the golden files and of the commands' JSON."""
    for path in sorted(glob.glob(os.path.join(DATA, "**", "*.json"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            yield os.path.relpath(path, DATA), json.load(f)
    fixtures = sorted(glob.glob(os.path.join(DATA, "**", "*.ortwal_dat"), recursive=True))
    made = []
    for name, options in (("new_spur", []), ("new_helical_shapers", ["--helical", "--shaper", "1", "--shaper", "2"])):
        path = os.path.join(tmp, name + ".ortwal_dat")
        if run(CALC, "new", path, *options).returncode == 0:
            made.append(path)
    odd = os.path.join(tmp, "odd.ortwal_dat")
    with open(odd, "wb") as f:
        f.write(b"[IniData]\r\nMn=abc\r\nModule=3\r\n[Odd]\r\n")
    for fixture in fixtures + made + [odd]:
        work = os.path.join(tmp, "work", os.path.basename(fixture))
        os.makedirs(os.path.dirname(work), exist_ok=True)
        shutil.copy(fixture, work)  # a command never writes into the sources
        for command in with_json:
            for args in ([command, work, "--json"], [command, work]):
                out = run(CALC, *args, cwd=tmp).stdout
                try:
                    yield f"{' '.join(args[:1])} {os.path.relpath(fixture, DATA) if fixture.startswith(DATA) else os.path.basename(fixture)}", json.loads(out)
                except ValueError:
                    pass


def members(doc, where, found, keyed):
    """Every member name with a place it is seen; `keyed` collects those of data-file images."""
    def walk(value, path, image):
        if isinstance(value, dict):
            for name, inner in value.items():
                (keyed if image else found).setdefault(name, f"{where}: {path}{name}")
                walk(inner, f"{path}{name}.", name == "calcData")
        elif isinstance(value, list):
            for inner in value:
                walk(inner, f"{path[:-1]}[].", False)
    walk(doc, "", isinstance(doc, dict) and "VariantCalc" in doc)


def main():
    in_json = documented(os.path.join(DOCS, "json.md"))
    in_data_file = documented(os.path.join(DOCS, "data-file.md"))
    problems = []
    listed = commands()
    for command in listed:
        if command not in in_json:
            problems.append(f"command {command}: not named in docs/json.md (say what JSON it prints, or that it prints none)")
    codes = run(DOCS_TOOL, "codes")
    if codes.returncode != 0:
        problems.append("ortwal-docs codes failed: " + codes.stderr)
    for line in codes.stdout.splitlines():
        kind, name = line.split()
        if name not in in_json:
            problems.append(f"{kind} code {name}: not in docs/json.md")
    found, keyed = {}, {}
    with tempfile.TemporaryDirectory() as tmp:
        with_json = [c for c, takes_json in listed.items() if takes_json] + ["show"]
        count = 0
        for where, doc in outputs(tmp, with_json):
            members(doc, where, found, keyed)
            count += 1
    if count < 10:
        problems.append(f"only {count} JSON documents seen: the fixtures or the commands are missing")
    for name, where in sorted(found.items()):
        if name not in in_json:
            problems.append(f"member {name}: not in docs/json.md (seen at {where})")
    for name, where in sorted(keyed.items()):
        if name not in in_json and name not in in_data_file:
            problems.append(f"member {name}: neither in docs/json.md nor a key of docs/data-file.md (seen at {where})")
    for p in problems:
        print("FAIL", p)
    if problems:
        print(f"{len(problems)} undocumented: document them in docs/json.md (a data-file key in docs/data-file.md, "
              "made from the key tables)")
        return 1
    print(f"docs/json.md documents the {len(found) + len(keyed)} member names of {count} JSON documents, "
          f"every code and every command")
    return 0


if __name__ == "__main__":
    sys.exit(main())
