#!/usr/bin/env bash
# Installs the Debian packages of tools/debian-packages.txt that are missing.
# Nothing missing: prints one line and exits 0. Missing and no way to become
# root without a password: prints the exact command to run and exits 1.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
list="${1:-$here/debian-packages.txt}"

if [[ ! -r "$list" ]]; then
  echo "install-deps: cannot read package list $list" >&2
  exit 1
fi

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "install-deps: dpkg-query not found; this set-up expects Debian 12." >&2
  echo "install-deps: install the packages listed in $list by hand." >&2
  exit 1
fi

# One name a line; '#' starts a comment, blank lines are skipped.
wanted=()
while IFS= read -r line || [[ -n "$line" ]]; do
  line="${line%%#*}"
  line="${line//[[:space:]]/}"
  [[ -n "$line" ]] && wanted+=("$line")
done <"$list"

if [[ ${#wanted[@]} -eq 0 ]]; then
  echo "install-deps: package list $list is empty"
  exit 0
fi

# dpkg-query prints only the packages it knows; "ii" is installed and configured.
declare -A installed=()
while read -r status name; do
  [[ "$status" == "ii" ]] && installed["$name"]=1
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${wanted[@]}" 2>/dev/null || true)
# A name that an installed package provides counts as present too (a nodejs that brings its own npm).
while read -r status provides; do
  [[ "$status" == "ii" ]] || continue
  IFS=',' read -ra names <<<"$provides"
  for n in "${names[@]}"; do
    n="${n%%(*}"
    n="${n//[[:space:]]/}"
    [[ -n "$n" ]] && installed["$n"]=1
  done
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Provides}\n' 2>/dev/null || true)

missing=()
for p in "${wanted[@]}"; do
  [[ -n "${installed[$p]:-}" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "install-deps: all ${#wanted[@]} Debian packages present"
  exit 0
fi

echo "install-deps: missing ${#missing[@]} package(s): ${missing[*]}"

export DEBIAN_FRONTEND=noninteractive
# Wait for a package run already in progress (such as automatic updates) instead of failing.
apt_opts=(-y -q -o DPkg::Lock::Timeout=300)

if [[ "$(id -u)" -eq 0 ]]; then
  run=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  run=(sudo -n env DEBIAN_FRONTEND=noninteractive)
else
  echo "install-deps: not root and no password-less sudo; run this as root, then retry:" >&2
  echo "  sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}" >&2
  exit 1
fi

if ! "${run[@]}" apt-get update -q -o DPkg::Lock::Timeout=300; then
  echo "install-deps: apt-get update failed (network or package sources?)" >&2
  exit 1
fi
if ! "${run[@]}" apt-get install "${apt_opts[@]}" "${missing[@]}"; then
  echo "install-deps: apt-get install failed for: ${missing[*]}" >&2
  exit 1
fi

# A name that apt resolved to another package would stay "missing" forever; say so.
still=()
for p in "${missing[@]}"; do
  if [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null)" != ii* ]] &&
     ! dpkg-query -W -f='${db:Status-Abbrev} ${Provides}\n' 2>/dev/null | grep -qE "^ii .*(^| |,)$p( |,|\(|$)"; then
    still+=("$p")
  fi
done
if [[ ${#still[@]} -gt 0 ]]; then
  echo "install-deps: still not installed after apt-get: ${still[*]}" >&2
  exit 1
fi
echo "install-deps: installed ${missing[*]}"
