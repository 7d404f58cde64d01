#!/usr/bin/env bash
# Builds the browser build into OUT (default build-web): the wasm libraries
# once (tools/web/build-libs.sh, cached in OUT/wasm-libs), then the game with
# emscripten (its optimisation: cmake/Web.cmake). OUT then holds the page,
# its script, wasm and data, the manifest, the icons and the service worker:
# a folder of static files any web server can host.
#
# Usage: tools/web/build.sh [OUT] [JOBS]; extra CMake options in WEB_CMAKE_ARGS.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${1:-build-web}"
jobs="${2:-$(nproc 2>/dev/null || echo 2)}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
export KNIFELINE_JOBS="$jobs"
# emscripten's optimiser finds acorn through this (Debian keeps it there).
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

command -v emcmake >/dev/null 2>&1 || {
  echo "web: emscripten is missing (make deps installs it)" >&2
  exit 1
}
bash "$here/build-libs.sh" "$out/wasm-libs"

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
# A build folder keeps its generator.
[[ -f "$out/CMakeCache.txt" ]] && generator=()
# shellcheck disable=SC2086 # WEB_CMAKE_ARGS is a list of options on purpose.
emcmake cmake -S "$root" -B "$out" "${generator[@]}" --log-level=NOTICE -DCMAKE_BUILD_TYPE=Release \
  -DKNIFELINE_WASM_LIBS="$out/wasm-libs" ${WEB_CMAKE_ARGS:-} >"$out/configure.log" 2>&1 || {
  cat "$out/configure.log" >&2
  exit 1
}
cmake --build "$out" -j "$jobs"
echo "web: built into $out (to download: $(python3 "$here/download-sizes.py" "$out"))"
