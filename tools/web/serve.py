#!/usr/bin/env python3
"""Serves the browser build's folder over HTTP, with the types browsers want
for its files and no caching by the browser's HTTP cache (the service worker
keeps the copy for offline play), and prints the address to open.

Usage: serve.py FOLDER HOST PORT
  HOST 127.0.0.1 (the default of `make serve`) serves this machine only;
  HOST=0.0.0.0 or this machine's address on the network serves a phone on it.
  PORT 0 takes a free port; the line "serving http://HOST:PORT/" says which.
  A PORT held by another program moves to the next free one of the ten
  after it, and says so, so a second server or a busy 8080 still serves.
"""
import errno
import functools
import http.server
import subprocess
import sys

if len(sys.argv) != 4 or not sys.argv[3].isdigit() or int(sys.argv[3]) > 65535:
    sys.exit("usage: serve.py FOLDER HOST PORT (PORT 0 to 65535)")
folder, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
        ".png": "image/png",
        ".html": "text/html; charset=utf-8",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def addresses():
    """This machine's IPv4 addresses on its networks (hostname -I), for a phone to open."""
    try:
        words = subprocess.run(["hostname", "-I"], capture_output=True, text=True, timeout=5).stdout.split()
    except (OSError, subprocess.SubprocessError):
        return []
    return [w for w in words if w.count(".") == 3]


PORTS_TRIED = 11


def bind(host, port):
    """The server on PORT, or on the first free port of the ten after it."""
    handler = functools.partial(Handler, directory=folder)
    last = port if port == 0 else min(port + PORTS_TRIED - 1, 65535)
    for candidate in range(port, last + 1):
        try:
            return http.server.ThreadingHTTPServer((host, candidate), handler)
        except OSError as e:
            if e.errno != errno.EADDRINUSE or candidate == last:
                raise


try:
    server = bind(host, port)
except OSError as e:
    sys.exit(f"serve.py: cannot serve on {host} port {port}: {e.strerror}")
bound = server.server_address[1]
if port and bound != port:
    print(f"port {port} is in use; serving on port {bound} instead", file=sys.stderr, flush=True)
print(f"serving http://{host}:{bound}/", flush=True)
if host in ("0.0.0.0", ""):
    for a in addresses():
        print(f"  on the network: http://{a}:{bound}/", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
