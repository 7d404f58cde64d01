#!/usr/bin/env bash
# The browser test of the browser build: builds it (tools/web/build.sh, so
# the test always sees the current code), installs the pinned npm packages
# of tools/web once into WEB_DIR/node, serves WEB_DIR on a free port of
# 127.0.0.1 and plays it in Debian's headless chromium
# (tools/web/browser-test.mjs). Prints "N passed, N failed"; exits non-zero
# on any failure. Screenshots and the console go to WEB_DIR/test-results.
#
# Usage: tools/web/test-web.sh [WEB_DIR] [--figures FILE]
#   --figures FILE  measures instead of testing (tools/run-benchmarks.sh)
# KNIFELINE_JOBS sets the build's parallel jobs.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
web="${1:-build-web}"
shift || true
mode=()
[[ "${1:-}" == "--figures" ]] && mode=(--figures "$2")

mkdir -p "$web"
bash "$here/build.sh" "$web" "${KNIFELINE_JOBS:-$(nproc 2>/dev/null || echo 2)}" >"$web/build.log" 2>&1 || {
  tail -n 60 "$web/build.log" >&2
  echo "web-test: the browser build failed" >&2
  exit 1
}
web="$(cd "$web" && pwd)"

for tool in node npm; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "web-test: $tool is missing (make deps installs it)" >&2
    exit 1
  }
done
chromium="$(command -v chromium || true)"
[[ -n "$chromium" ]] || {
  echo "web-test: chromium is missing (make deps installs it)" >&2
  exit 1
}

# The npm packages, once per change of the package files.
node_dir="$web/node"
want="$(cat "$here/package.json" "$here/package-lock.json" "$here/.npmrc" | sha256sum | cut -d' ' -f1)"
if [[ "$(cat "$node_dir/installed" 2>/dev/null || true)" != "$want" ]]; then
  rm -rf "$node_dir"
  mkdir -p "$node_dir"
  cp "$here/package.json" "$here/package-lock.json" "$here/.npmrc" "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error >npm.log 2>&1) || {
    cat "$node_dir/npm.log" >&2
    echo "web-test: npm ci failed" >&2
    exit 1
  }
  echo "$want" >"$node_dir/installed"
fi

results="$web/test-results"
rm -rf "$results"
mkdir -p "$results"
server_log="$results/server.log"
python3 "$here/serve.py" "$web" 127.0.0.1 0 >"$server_log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  grep -q '^serving ' "$server_log" && break
  sleep 0.05
done
url="$(sed -n 's/^serving //p' "$server_log" | head -n 1)"
[[ -n "$url" ]] || {
  cat "$server_log" >&2
  echo "web-test: the server did not start" >&2
  exit 1
}

node "$here/browser-test.mjs" --url "$url" --web "$web" --node-dir "$node_dir" --out "$results" --chromium "$chromium" \
  --server-pid "$server" "${mode[@]}"
