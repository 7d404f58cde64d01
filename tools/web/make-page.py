#!/usr/bin/env python3
"""Writes the page around the built game into OUT_DIR: index.html (from the
template, with every file's size for the loader's bar and the version
text), the web app manifest, and the service worker (from its template,
with the file list and a version made from the files' contents, so a new
build replaces the kept copy). Runs after knifeline.js, knifeline.wasm, knifeline.data and the icons
are in OUT_DIR.

Usage: make-page.py TEMPLATE_DIR OUT_DIR VERSION_TEXT
"""
import hashlib
import html
import json
import pathlib
import sys

templates, out, version_text = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
GAME = ["knifeline.js", "knifeline.wasm", "knifeline.data"]
ICONS = ["icon-192.png", "icon-512.png", "icon-maskable-512.png"]

sizes = {name: (out / name).stat().st_size for name in GAME}
page = (templates / "index.html").read_text(encoding="utf-8").replace("@FILES@", json.dumps(sizes, sort_keys=True))
page = page.replace("@VERSION@", html.escape(version_text))
(out / "index.html").write_text(page, encoding="utf-8")

manifest = {
    "name": "Knifeline",
    "short_name": "Knifeline",
    "description": "Drag to aim, release to throw, break every target.",
    "start_url": "./",
    "scope": "./",
    "display": "fullscreen",
    "orientation": "portrait",
    "background_color": "#292e52",
    "theme_color": "#292e52",
    "version": version_text,
    "icons": [
        {"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
        {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
        {"src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
    ],
}
(out / "manifest.webmanifest").write_text(json.dumps(manifest, indent=2) + "\n", encoding="utf-8")

kept = ["index.html", "manifest.webmanifest"] + GAME + ICONS
digest = hashlib.sha256()
for name in kept:
    digest.update(name.encode() + b"\0" + (out / name).read_bytes())
worker = (templates / "sw.js").read_text(encoding="utf-8")
worker = worker.replace("@VERSION@", version_text + "-" + digest.hexdigest()[:12])
worker = worker.replace("@FILE_LIST@", json.dumps(["./"] + kept))
(out / "sw.js").write_text(worker, encoding="utf-8")
