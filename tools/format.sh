#!/usr/bin/env bash
# Formats the C++ sources of the tree with the house style (.clang-format).
# Usage: tools/format.sh [--check] [REPO_ROOT]
#   --check  changes nothing; lists the files that are not formatted and
#            exits 1 when there is any.
set -uo pipefail

check=0
if [[ "${1:-}" == "--check" ]]; then
  check=1
  shift
fi
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root" || exit 2

formatter="${CLANG_FORMAT:-clang-format}"
if ! command -v "$formatter" >/dev/null 2>&1; then
  echo "format: $formatter not found (Debian package clang-format)" >&2
  exit 2
fi

# The sources of the project's own folders; build trees and caches are not ours.
mapfile -t files < <(find app engine framework game tests bench fuzz \
  \( -name 'build*' -o -name node_modules \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print | sort)

if [[ $check -eq 0 ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -r -n 64 "$formatter" -i --style=file
  exit 0
fi

# clang-format names each file it would change in its warnings.
bad="$(printf '%s\0' "${files[@]}" | xargs -0 -r -n 32 -P "$(nproc 2>/dev/null || echo 2)" \
  "$formatter" --style=file --dry-run -Werror 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)"
if [[ -n "$bad" ]]; then
  sed 's/.*/format: & is not formatted (run tools\/format.sh)/' <<<"$bad"
  exit 1
fi
echo "format: ${#files[@]} files formatted"
