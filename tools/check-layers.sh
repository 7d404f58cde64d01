#!/usr/bin/env bash
# Fails when a source includes a header of a higher layer (app -> game ->
# framework -> engine, never upward) or when headless code includes a backend.
# Usage: tools/check-layers.sh [REPO_ROOT]
set -uo pipefail

root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root" || exit 2

status=0

# check DIR PATTERN WHAT [SKIP]: no file under DIR (except under SKIP) may
# include a header whose path starts with PATTERN.
check() {
  local dir="$1" pattern="$2" what="$3" skip="${4:-}" hits
  [[ -d "$dir" ]] || return 0
  hits="$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' \
    "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($pattern)/" "$dir" || true)"
  if [[ -n "$skip" && -n "$hits" ]]; then
    hits="$(grep -v "^$skip/" <<<"$hits" || true)"
  fi
  if [[ -n "$hits" ]]; then
    echo "layering: $what"
    echo "$hits" | sed 's/^/  /'
    status=1
  fi
}

check engine    'framework|game|app' "engine/ must not include framework/, game/ or app/"
check framework 'game|app'           "framework/ must not include game/ or app/"
check game      'app'                "game/ must not include app/"
# Only app/ chooses a backend; everything else builds and runs headless.
check engine    'engine/backends'    "engine/ outside engine/backends must not include a backend" engine/backends
check framework 'engine/backends'    "framework/ must not include a backend"
check game      'engine/backends'    "game/ must not include a backend"

if [[ $status -eq 0 ]]; then
  echo "layering: no upward or backend includes"
fi
exit $status
