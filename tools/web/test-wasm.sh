#!/usr/bin/env bash
# The engine's tests as the browser build compiles them: builds the browser
# build (tools/web/build.sh) and its test program knifeline_wasm_engine_tests
# (cmake/WebTests.cmake) into WEB_DIR, then runs it under node. Code the wasm
# compiler gets wrong fails here even when the desktop build is right.
#
# Usage: tools/web/test-wasm.sh [WEB_DIR]; KNIFELINE_JOBS sets the build's parallel jobs.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
web="${1:-build-web}"
jobs="${KNIFELINE_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

mkdir -p "$web"
if ! bash "$here/build.sh" "$web" "$jobs" >"$web/build.log" 2>&1 ||
  ! cmake --build "$web" -j "$jobs" --target knifeline_wasm_engine_tests >>"$web/build.log" 2>&1; then
  tail -n 60 "$web/build.log" >&2
  echo "wasm-test: the build failed" >&2
  exit 1
fi

# Left out: what needs a desktop's processes and kernel file system (child
# processes, file modes, telling a dead writer's temporary file from a live
# one's, special files), which node's file system under wasm does not give.
# The browser keeps its files in its own storage instead.
skip="OutputFileTest.APrivateFileIsTheUsersOnly:OutputFileTest.AStartedProcessDoesNotInheritTheFile"
skip+=":AddressOpenerLaunchTest.HandsTheAddressOverAsOneArgumentWithoutAShell:AddressOpenerLaunchTest.ReportsAProgramThatCannotStart"
skip+=":LocalGameServiceTest.SigningInClearsWhatAKilledSaveLeftBesideTheStore"
skip+=":PreferenceStoreTest.LoadAndSaveClearTemporaryFilesOfKilledSavesAtOnce:PreferenceStoreTest.OnlyARegularFileIsRead"
cd "$web"
bash "$here/wasm-node.sh" knifeline_wasm_engine_tests.js --gtest_brief=1 "--gtest_filter=-$skip"
