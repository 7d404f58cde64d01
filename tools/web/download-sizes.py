#!/usr/bin/env python3
"""The browser build's download: every file a first visit and its offline
copy fetch (the service worker's list, and the worker itself), raw and
gzipped as a server compresses them (level 9).

Usage: download-sizes.py WEB_DIR          one line: the totals
       download-sizes.py WEB_DIR --tsv    file, raw bytes, gzipped bytes; a last line "all"
"""
import gzip
import json
import pathlib
import re
import sys


def served_files(web):
    worker = (web / "sw.js").read_text(encoding="utf-8")
    listed = re.search(r"^var FILES = (\[.*\]);$", worker, re.MULTILINE)
    if not listed:
        sys.exit(f"download-sizes: no file list in {web / 'sw.js'}")
    names = ["index.html" if f == "./" else f for f in json.loads(listed.group(1))]
    return list(dict.fromkeys(names + ["sw.js"]))


def main():
    web = pathlib.Path(sys.argv[1])
    rows = []
    for name in served_files(web):
        data = (web / name).read_bytes()
        rows.append((name, len(data), len(gzip.compress(data, compresslevel=9, mtime=0))))
    raw, gz = sum(r[1] for r in rows), sum(r[2] for r in rows)
    if "--tsv" in sys.argv[2:]:
        for row in rows + [("all", raw, gz)]:
            print("\t".join(map(str, row)))
    else:
        print(f"{raw / 1048576:.2f} MB raw, {gz / 1048576:.2f} MB gzipped")


main()
