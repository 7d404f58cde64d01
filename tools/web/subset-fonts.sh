#!/usr/bin/env bash
# Cuts the game's fonts (Debian's DejaVu Sans, DejaVu Sans Bold, Droid Sans
# Fallback and WenQuanYi Micro Hei, the families assets/texts/fonts.json
# names) down to the characters the game can show, for the browser build,
# whose download they would otherwise dominate. The fonts keep their names,
# so the game finds them by family as on the desktop; shaping tables are
# kept for the characters that stay (Arabic joining forms among them).
#
# Usage: tools/web/subset-fonts.sh OUT_DIR REPO_ROOT
set -euo pipefail

out="${1:?usage: subset-fonts.sh OUT_DIR REPO_ROOT}"
root="${2:?usage: subset-fonts.sh OUT_DIR REPO_ROOT}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# Debian's font packages (tools/debian-packages.txt): the file each installs.
FONTS=(
  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf DejaVuSans.ttf"
  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf DejaVuSans-Bold.ttf"
  "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf DroidSansFallback.ttf"
  "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc WenQuanYiMicroHei.ttf"
)

command -v pyftsubset >/dev/null 2>&1 || {
  echo "subset-fonts: pyftsubset is missing (Debian package fonttools; make deps installs it)" >&2
  exit 1
}
mkdir -p "$out"
rm -f "$out"/*.ttf "$out/fonts.stamp"
python3 "$here/text-characters.py" "$root" >"$out/characters.txt"
for entry in "${FONTS[@]}"; do
  read -r source name <<<"$entry"
  [[ -r "$source" ]] || {
    echo "subset-fonts: $source is missing (its Debian package is in tools/debian-packages.txt)" >&2
    exit 1
  }
  pyftsubset "$source" --font-number=0 --text-file="$out/characters.txt" --layout-features='*' --drop-tables+=FFTM \
    --name-IDs='*' --name-languages='*' --notdef-outline --no-hinting --output-file="$out/$name"
done
rm -f "$out/characters.txt"
touch "$out/fonts.stamp"
