#!/usr/bin/env python3
"""Every help topic a window asks for (F1) has its page, and every link
between the pages leads to a page that exists.

A topic is a number given to InstallHelp or ShowHelp, directly or through a
kHelpTopic constant of the same file or its header.
"""
import pathlib
import re
import sys

# InstallHelp(window, topic) and ShowHelp(topic, from).
CALLS = (re.compile(r"\bInstallHelp\([^,;()]*,\s*(\d+|kHelpTopic)\s*\)"),
         re.compile(r"\bShowHelp\(\s*(\d+|kHelpTopic)\s*,"))
CONSTANT = re.compile(r"kHelpTopic\s*=\s*(\d+)")
LINK = re.compile(r'href="([^":#]+\.html)"')


def main(repo):
    help_dir = repo / "data" / "help"
    faults = []
    for source in sorted((repo / "src" / "ui").glob("*.cpp")):
        text = source.read_text(encoding="utf-8")
        header = source.with_suffix(".h")
        constant = CONSTANT.search(text + (header.read_text(encoding="utf-8") if header.is_file() else ""))
        for match in (m for call in CALLS for m in call.finditer(text)):
            topic = match.group(1)
            if topic == "kHelpTopic":
                if not constant:
                    faults.append(f"{source.name}: kHelpTopic without a value")
                    continue
                topic = constant.group(1)
            if not (help_dir / f"{topic}.html").is_file():
                faults.append(f"{source.name}: help topic {topic} has no page data/help/{topic}.html")
    for page in sorted(help_dir.glob("*.html")):
        for target in LINK.findall(page.read_text(encoding="utf-8")):
            if not (help_dir / target).is_file():
                faults.append(f"{page.name}: link to missing page {target}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1])))
