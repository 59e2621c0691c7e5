# Makes a program's man page, gzipped, with help2man from the program's own
# --help (in English) and the include file data/man/PROGRAM.h2m; for ortwal-calc also the
# section COMMANDS from `ortwal-calc help COMMAND` of each command its overview
# lists. Characters beyond ASCII become roff's \[uXXXX], so the page reads the
# same whatever encoding man assumes; the gzip member carries no name or time.
# Use: python3 scripts/make_man_page.py PROGRAM NAME_LINE VERSION INCLUDE OUTPUT.gz [--commands]
import gzip
import os
import re
import subprocess
import sys
import tempfile


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True, env=ENGLISH).stdout


# The pages are English: the programs speak Russian unless told otherwise.
ENGLISH = dict(os.environ, ORTWAL_LANG="en")


def paragraphs(text):
    return [p.strip("\n") for p in re.split(r"\n\s*\n", text) if p.strip()]


def roff_literal(text):
    """Text to show as it is, in a no-fill block."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return re.sub(r"^([.'])", r"\\&\1", text, flags=re.M)


def commands_section(program):
    """The help of each command, less the paragraphs all of them repeat."""
    overview = run(program, "--help")
    listed = overview.split("\nCommands:\n", 1)[1].split("\n\n", 1)[0]
    commands = []
    for line in listed.splitlines():
        m = re.match(r"^  ([a-z][a-z-]*)", line)
        if m and m.group(1) not in commands:
            commands.append(m.group(1))
    if not commands:
        sys.exit("%s --help lists no commands" % program)
    helps = {c: paragraphs(run(program, "help", c)) for c in commands}
    common = set.intersection(*(set(h) for h in helps.values()))
    out = ["[COMMANDS]"]
    for c in commands:
        body = "\n\n".join(p for p in helps[c] if p not in common)
        out += [".SS " + c, ".nf", roff_literal(body), ".fi"]
    return "\n".join(out) + "\n"


def main():
    program, name, version, include, output = sys.argv[1:6]
    with tempfile.TemporaryDirectory() as tmp:
        includes = ["--include=" + include]
        if "--commands" in sys.argv[6:]:
            extra = os.path.join(tmp, "commands.h2m")
            with open(extra, "w", encoding="utf-8") as f:
                f.write(commands_section(program))
            includes.append("--include=" + extra)
        page = run("help2man", "--no-info", "--locale=C.UTF-8", "--section=1", "--version-string=" + version, "--name=" + name,
                   *includes, program)
    page = "".join(c if ord(c) < 128 else "\\[u%04X]" % ord(c) for c in page)
    with open(output, "wb") as raw, gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw,
                                                  mtime=0) as gz:
        gz.write(page.encode("ascii"))


main()
