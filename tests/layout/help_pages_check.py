#!/usr/bin/env python3
"""Every help topic a window asks for (F1) has its page, every Russian page
has its English twin under en/ written without a Cyrillic letter, and every
link between the pages of one language leads to a page that exists.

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
CYRILLIC = re.compile("[\u0400-\u04FF]")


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
    english_dir = help_dir / "en"
    for page in sorted(help_dir.glob("*.html")):
        if not (english_dir / page.name).is_file():
            faults.append(f"{page.name}: no English page data/help/en/{page.name}")
    for folder, prefix in ((help_dir, ""), (english_dir, "en/")):
        for page in sorted(folder.glob("*.html")):
            text = page.read_text(encoding="utf-8")
            for target in LINK.findall(text):
                if not (folder / target).is_file():
                    faults.append(f"{prefix}{page.name}: link to missing page {target}")
            if folder == english_dir:
                for number, line in enumerate(text.splitlines(), 1):
                    letter = CYRILLIC.search(line)
                    if letter:
                        faults.append(f"en/{page.name}:{number}: Cyrillic letter '{letter.group()}'")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1])))
