#!/usr/bin/env bash
# The browser build's figures, as rows of the benchmark summary (tools/run-benchmarks.sh):
# the download, raw and gzipped, per file; the simulation frame of the
# typical level in wasm (under node) against native, as a ratio from one
# run; and from headless chromium the first frame on a fresh browser and on
# a reload, the frame interval and the game's frame cost at phone size.
#
# Usage: tools/web/figures.sh BUILD_DIR WEB_DIR SUMMARY_TSV
# BUILD_DIR holds the native build (bench/TypicalFrameProbe); WEB_DIR is
# built first (tools/web/build.sh), with the wasm probe.
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:?usage: figures.sh BUILD_DIR WEB_DIR SUMMARY_TSV}"
web="${2:?usage: figures.sh BUILD_DIR WEB_DIR SUMMARY_TSV}"
summary="${3:?usage: figures.sh BUILD_DIR WEB_DIR SUMMARY_TSV}"
jobs="${KNIFELINE_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

row() { printf '%s\t%s\t%s\n' "$1" "$2" "$3" >>"$summary"; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else print v[int((NR + 1) / 2)] }'; }

mkdir -p "$web"
if ! bash "$here/build.sh" "$web" "$jobs" >"$web/build.log" 2>&1 || ! cmake --build "$web" -j "$jobs" \
  --target knifeline_frame_probe >>"$web/build.log" 2>&1; then
  tail -n 30 "$web/build.log" >&2
  row "browser build" "not measured: the build failed (see $web/build.log)" "make web"
  exit 1
fi

# ---- Download ----
kb() { awk -v b="$1" 'BEGIN { printf "%.1f KB", b / 1024 }'; }
while IFS=$'\t' read -r f raw gz; do
  if [[ "$f" == all ]]; then
    row "download: everything the page and its offline copy fetch (raw, gzipped)" \
      "$(awk -v r="$raw" -v g="$gz" 'BEGIN { printf "%.2f MB, %.2f MB", r / 1048576, g / 1048576 }')" \
      "python3 tools/web/download-sizes.py $web --tsv"
  else
    row "download: $f (raw, gzipped)" "$(kb "$raw"), $(kb "$gz")" "python3 tools/web/download-sizes.py $web --tsv"
  fi
done < <(python3 "$here/download-sizes.py" "$web" --tsv)

# ---- The simulation frame: wasm against native, alternately in one run ----
native="$build/bench/TypicalFrameProbe"
wasm="$web/knifeline_frame_probe.js"
if [[ -x "$native" && -f "$wasm" ]]; then
  : >"$web/probe.native" && : >"$web/probe.wasm"
  for _ in 1 2 3; do
    "$native" 3000 | sed -n 's/.*median_us \([0-9.]*\).*/\1/p' >>"$web/probe.native"
    bash "$here/wasm-node.sh" "$wasm" 3000 | sed -n 's/.*median_us \([0-9.]*\).*/\1/p' >>"$web/probe.wasm"
  done
  n="$(median <"$web/probe.native")"
  w="$(median <"$web/probe.wasm")"
  row "simulation frame of the typical level (level 12, knife in flight, no audio), wasm against native, median of 3 alternate runs of 3 000 frames" \
    "$(awk -v n="$n" -v w="$w" 'BEGIN { printf "wasm %.1f us, native %.1f us: %.2fx", w, n, w / n }')" \
    "$native 3000; tools/web/wasm-node.sh $wasm 3000"
else
  row "simulation frame, wasm against native" "not measured: $native or $wasm is missing" "make build; make web"
fi

# ---- In the browser ----
out="$web/figures.tsv"
if bash "$here/test-web.sh" "$web" --figures "$out" >"$web/figures.log" 2>&1; then
  while IFS=$'\t' read -r figure value; do
    row "browser: $figure" "$value" "tools/web/test-web.sh $web --figures <file>"
  done <"$out"
else
  tail -n 20 "$web/figures.log" >&2
  row "browser figures" "not measured: the browser run failed (see $web/figures.log)" "tools/web/test-web.sh $web --figures <file>"
  exit 1
fi
