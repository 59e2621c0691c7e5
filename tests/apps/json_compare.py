#!/usr/bin/env python3
"""Compares a JSON output with its golden copy: the same members in the same
order, texts and flags exactly, numbers within 1e-9 relative (1e-12 absolute
near zero), so that a compiler's last-bit change does not break a fixture.
Usage: json_compare.py GOLDEN ACTUAL; prints the differences, exits 1 on any."""
import json
import sys


def differences(expected, actual, path="$"):
    if isinstance(expected, bool) or isinstance(actual, bool) or expected is None or actual is None:
        if expected is not actual and expected != actual or type(expected) is not type(actual):
            yield f"{path}: {expected!r} != {actual!r}"
    elif isinstance(expected, (int, float)) and isinstance(actual, (int, float)):
        if abs(expected - actual) > max(1e-9 * max(abs(expected), abs(actual)), 1e-12):
            yield f"{path}: {expected!r} != {actual!r}"
    elif isinstance(expected, dict) and isinstance(actual, dict):
        if list(expected) != list(actual):
            yield f"{path}: members {list(expected)} != {list(actual)}"
        for key in expected:
            if key in actual:
                yield from differences(expected[key], actual[key], f"{path}.{key}")
    elif isinstance(expected, list) and isinstance(actual, list):
        if len(expected) != len(actual):
            yield f"{path}: {len(expected)} items != {len(actual)}"
        for i, (e, a) in enumerate(zip(expected, actual)):
            yield from differences(e, a, f"{path}[{i}]")
    elif expected != actual:
        yield f"{path}: {expected!r} != {actual!r}"


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def main():
    found = list(differences(load(sys.argv[1]), load(sys.argv[2])))
    for line in found[:20]:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
