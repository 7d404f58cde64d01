#!/usr/bin/env bash
# Runs every test registered in a configured build dir, in parallel, and prints
# ctest's summary. Exits non-zero when any test fails.
# Usage: tools/run-tests.sh [BUILD_DIR] [JOBS]; extra ctest options in CTEST_ARGS.
# Without a display the run gets a virtual one (Xvfb) when available, so tests
# that open a window behave the same on a desktop and on CI; KNIFELINE_XVFB=0
# turns that off.
set -uo pipefail

build="${1:-build}"
jobs="${2:-$(nproc 2>/dev/null || echo 2)}"

if [[ ! -f "$build/CTestTestfile.cmake" ]]; then
  echo "run-tests: $build is not a configured build directory (run 'make build' first)" >&2
  exit 1
fi

# Tests that build something of their own (the browser test) use as many jobs.
export KNIFELINE_JOBS="$jobs"

# shellcheck disable=SC2206 # CTEST_ARGS is a list of options on purpose.
cmd=(ctest --test-dir "$build" --output-on-failure -j "$jobs" ${CTEST_ARGS:-})

wrap=()
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && "${KNIFELINE_XVFB:-1}" != 0 ]] \
   && command -v xvfb-run >/dev/null 2>&1 \
   && xvfb-run -a -s "-screen 0 1280x1024x24" true >/dev/null 2>&1; then
  wrap=(xvfb-run -a -s "-screen 0 1280x1024x24")
fi

"${wrap[@]}" "${cmd[@]}"
