#!/usr/bin/env bash
# Runs the README's serving commands exactly as written, from the source
# folder: `make serve` must print its address and serve the page, the script,
# the wasm (as application/wasm) and the service worker there;
# `make serve HOST=0.0.0.0` must also print the address a phone on the
# network opens; a second `make serve` beside the first must move to the next
# port and say so. Each server runs in its own process group, stopped at the
# end of its check.
# Usage: tools/web/serve-test.sh REPO_ROOT
set -uo pipefail

root="${1:?usage: serve-test.sh REPO_ROOT}"
cd "$root" || exit 2
work="$(mktemp -d "${TMPDIR:-/tmp}/knifeline-serve.XXXXXX")"
servers=()
stop() {
  local s
  for s in "${servers[@]}"; do
    kill -- "-$s" 2>/dev/null || true
    wait "$s" 2>/dev/null || true
  done
  servers=()
}
trap 'stop; rm -rf "$work"' EXIT
failed=0

# port_free PORT: nothing listens on it on this machine.
port_free() {
  python3 -c 'import socket, sys; s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1); s.bind(("127.0.0.1", int(sys.argv[1])))' "$1" 2>/dev/null
}

# serve NAME ARGS...: runs make serve ARGS, waits for its address line and
# sets `port` to the port it printed.
serve() {
  local name="$1"
  shift
  setsid make serve "$@" >"$work/$name.log" 2>&1 &
  servers+=($!)
  for _ in $(seq 1200); do
    if grep -q '^serving http' "$work/$name.log"; then
      port="$(sed -n 's|^serving http://[^:]*:\([0-9]*\)/$|\1|p' "$work/$name.log")"
      return 0
    fi
    kill -0 "${servers[-1]}" 2>/dev/null || break
    sleep 0.25
  done
  echo "FAIL make serve $*: no address printed"
  tail -n 20 "$work/$name.log"
  failed=1
  return 1
}

# fetch PATH TYPE: the served file must come with that content type.
fetch() {
  python3 - "$1" "$2" "$port" <<'PY'
import sys, urllib.request
path, want, port = sys.argv[1], sys.argv[2], sys.argv[3]
with urllib.request.urlopen(f"http://127.0.0.1:{port}" + path, timeout=10) as r:
    body = r.read()
    got = r.headers.get("Content-Type", "")
if not got.startswith(want) or not body:
    sys.exit(f"{path}: {got or 'no type'}, {len(body)} bytes")
PY
}

# Another program on this machine may hold 8080: the server then moves on,
# and says where.
if port_free 8080; then expected="serving http://127.0.0.1:8080/"; else expected="serving http://127.0.0.1:808[1-9]/\|serving http://127.0.0.1:8090/"; fi
if serve local; then
  if grep -qx "$expected" "$work/local.log"; then
    echo "PASS make serve prints $(grep '^serving' "$work/local.log")"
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
  first="$port"
  if serve second; then
    if [[ "$port" -gt "$first" ]] && grep -q "^port 8080 is in use; serving on port $port instead$" "$work/second.log" && fetch / text/html; then
      echo "PASS a second make serve moves to port $port and says so"
    else
      echo "FAIL a second make serve printed: $(tail -n 3 "$work/second.log")"
      failed=1
    fi
  fi
  stop
fi

if serve network HOST=0.0.0.0; then
  sleep 0.5
  if grep -q "^  on the network: http://[0-9.]*:$port/\$" "$work/network.log" || [[ -z "$(hostname -I 2>/dev/null)" ]]; then
    echo "PASS make serve HOST=0.0.0.0 prints the address for the network"
  else
    echo "FAIL make serve HOST=0.0.0.0 printed: $(cat "$work/network.log" | tail -n 3)"
    failed=1
  fi
  if fetch / text/html; then echo "PASS make serve HOST=0.0.0.0 serves the page"; else failed=1; fi
  stop
fi
exit $failed
