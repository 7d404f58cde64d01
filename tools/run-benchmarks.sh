#!/usr/bin/env bash
# Runs every benchmark binary (*Bench) of BUILD_DIR/bench one after the other
# and prints their tables. Exits non-zero when one of them fails.
# Usage: tools/run-benchmarks.sh [BUILD_DIR] [benchmark options...]
set -uo pipefail

build="${1:-build}"
shift || true

mapfile -t benches < <(find "$build/bench" -maxdepth 1 -type f -name '*Bench' -perm -u+x 2>/dev/null | sort)

if [[ ${#benches[@]} -eq 0 ]]; then
  echo "run-benchmarks: no benchmark binaries in $build/bench (bench/*Bench.cpp builds one each)"
  exit 0
fi

failed=()
for b in "${benches[@]}"; do
  echo "=== $(basename "$b") ==="
  if ! "$b" "$@"; then
    failed+=("$(basename "$b")")
  fi
  echo
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "run-benchmarks: failed: ${failed[*]}" >&2
  exit 1
fi
echo "run-benchmarks: ${#benches[@]} benchmark binaries ran"
