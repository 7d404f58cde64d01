#!/usr/bin/env bash
# Runs the README's serving commands exactly as written, from the source
# folder: `make serve` must print its address and serve the page, the script,
# the wasm (as application/wasm) and the service worker there;
# `make serve HOST=0.0.0.0` must also print the address a phone on the
# network opens. Each server is stopped (its own process group) before the
# next starts.
# Usage: tools/web/serve-test.sh REPO_ROOT
set -uo pipefail

root="${1:?usage: serve-test.sh REPO_ROOT}"
cd "$root" || exit 2
work="$(mktemp -d "${TMPDIR:-/tmp}/knifeline-serve.XXXXXX")"
server=""
stop() {
  if [[ -n "$server" ]]; then
    kill -- "-$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    server=""
  fi
}
trap 'stop; rm -rf "$work"' EXIT
failed=0

# serve NAME ARGS...: runs make serve ARGS, waits for its address line.
serve() {
  local name="$1"
  shift
  setsid make serve "$@" >"$work/$name.log" 2>&1 &
  server=$!
  for _ in $(seq 1200); do
    grep -q '^serving http' "$work/$name.log" && return 0
    kill -0 "$server" 2>/dev/null || break
    sleep 0.25
  done
  echo "FAIL make serve $*: no address printed"
  tail -n 20 "$work/$name.log"
  failed=1
  return 1
}

# fetch PATH TYPE: the served file must come with that content type.
fetch() {
  python3 - "$1" "$2" <<'PY'
import sys, urllib.request
path, want = sys.argv[1], sys.argv[2]
with urllib.request.urlopen("http://127.0.0.1:8080" + path, timeout=10) as r:
    body = r.read()
    got = r.headers.get("Content-Type", "")
if not got.startswith(want) or not body:
    sys.exit(f"{path}: {got or 'no type'}, {len(body)} bytes")
PY
}

if serve local; then
  if grep -qx 'serving http://127.0.0.1:8080/' "$work/local.log"; then
    echo "PASS make serve prints http://127.0.0.1:8080/"
  else
    echo "FAIL make serve printed: $(grep '^serving' "$work/local.log")"
    failed=1
  fi
  for file in "/ text/html" "/knifeline.js text/javascript" "/knifeline.wasm application/wasm" \
    "/knifeline.data application/octet-stream" "/sw.js text/javascript" \
    "/manifest.webmanifest application/manifest+json"; do
    read -r path type <<<"$file"
    if out="$(fetch "$path" "$type" 2>&1)"; then echo "PASS make serve serves $path as $type"; else
      echo "FAIL $out"
      failed=1
    fi
  done
  stop
fi

if serve network HOST=0.0.0.0; then
  sleep 0.5
  if grep -q '^  on the network: http://[0-9.]*:8080/$' "$work/network.log" || [[ -z "$(hostname -I 2>/dev/null)" ]]; then
    echo "PASS make serve HOST=0.0.0.0 prints the address for the network"
  else
    echo "FAIL make serve HOST=0.0.0.0 printed: $(cat "$work/network.log" | tail -n 3)"
    failed=1
  fi
  if fetch / text/html; then echo "PASS make serve HOST=0.0.0.0 serves the page"; else failed=1; fi
  stop
fi
exit $failed
