#!/usr/bin/env bash
# Runs every test registered in a configured build dir and prints ctest's
# summary. Exits non-zero when any test fails. Two passes: first every test
# that runs on the simulated clock, in parallel; then the ones that play the
# game in real time (screenshots taken at a moment of the wall clock, the
# mouse run, the browser), a few at a time, so a busy machine cannot shift
# their moments.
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

# Names of the tests that play in real time.
realtime='^(Screenshots|MouseRun|web\.)'
realtime_jobs=$((jobs < 3 ? jobs : 3))

wrap=()
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && "${KNIFELINE_XVFB:-1}" != 0 ]] \
   && command -v xvfb-run >/dev/null 2>&1 \
   && xvfb-run -a -s "-screen 0 1280x1024x24" true >/dev/null 2>&1; then
  wrap=(xvfb-run -a -s "-screen 0 1280x1024x24")
fi

# shellcheck disable=SC2206 # CTEST_ARGS is a list of options on purpose.
run() { "${wrap[@]}" ctest --test-dir "$build" --output-on-failure --no-tests=ignore ${CTEST_ARGS:-} "$@"; }

status=0
run -j "$jobs" -E "$realtime" || status=$?
echo "run-tests: now the tests that play in real time, $realtime_jobs at a time"
run -j "$realtime_jobs" -R "$realtime" || status=$?
exit $status
