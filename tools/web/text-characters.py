#!/usr/bin/env python3
"""Prints every character the game can show: those of the text sets
(assets/texts/*.json), those of the string literals of the code that builds
screens and labels (app/, game/, framework/), printable ASCII and Latin-1,
each with its upper- and lower-case forms (labels are shown upper-cased).

Usage: text-characters.py REPO_ROOT > characters.txt
"""
import json
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
chars = set(chr(c) for c in range(0x20, 0x7F)) | set(chr(c) for c in range(0xA0, 0x100))


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


for path in sorted((root / "assets" / "texts").glob("*.json")):
    for text in strings(json.loads(path.read_text(encoding="utf-8"))):
        chars.update(text)

literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
for folder in ("app", "game", "framework"):
    for path in sorted((root / folder).rglob("*.cpp")):
        for text in literal.findall(path.read_text(encoding="utf-8", errors="replace")):
            chars.update(text)

for c in list(chars):
    chars.update(c.upper())
    chars.update(c.lower())
chars = {c for c in chars if c.isprintable() or c == " "}
sys.stdout.write("".join(sorted(chars)))
