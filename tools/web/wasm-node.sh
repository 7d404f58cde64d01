#!/usr/bin/env bash
# Runs node on a wasm build of ours: the build uses wasm tail calls, which
# node before 20 (Debian 12 ships 18) runs only behind a flag.
# Usage: tools/web/wasm-node.sh SCRIPT.js [ARGS...]
set -euo pipefail
flags=(--no-experimental-fetch)
major=$(node -p 'process.versions.node.split(".")[0]')
if ((major < 20)); then flags+=(--experimental-wasm-return_call); fi
exec node "${flags[@]}" "$@"
