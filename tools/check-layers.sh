#!/usr/bin/env bash
# Fails when a source includes a header of a higher layer (app -> game ->
# framework -> engine, never upward), when headless code includes a backend,
# or when engine/ or framework/ names the game's content (its kinds, sprites,
# effects and sounds).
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

# The game's content, matched as whole words in code and comments alike.
# Kinds in any case and number ("knife", "Knives", "SodaCan", "soda can").
GAME_WORDS_ANY_CASE='knife|knives|apples?|carrots?|baloons?|balloons?|soda ?cans?|coins?'
# Names as they stand; in lower case these are ordinary words ("a goal", "the multiplier").
GAME_NAMES='Obstacle|Multiplier|CoinItem|Goal|Breakable|BreakablePiece|KnifeIcon|KnifeTrail|MetalHitEffect|CoinGetEffect'
GAME_NAMES+='|KnifeSlicingFinish|KnifeSwing|Pok|HitMetal|SplashShort|ToolBaloon|Toure|Doong|Panpare'
# Sound names that are also everyday words count only as quoted names.
GAME_QUOTED='"(Coin|Pop|Count)"'
# Hits that stay, each FILE-REGEX:LINE-REGEX, kept as narrow as the reason.
ALLOWED=(
  # The framework's own sample record has an int field "coin"; the game does not use it.
  'framework/managers/PlayerDataExample\.(h|cpp):coin'
)

# check_content DIR...: no file under the DIRs names the game's content.
check_content() {
  local dirs=() d hits entry
  for d in "$@"; do [[ -d "$d" ]] && dirs+=("$d"); done
  [[ ${#dirs[@]} -gt 0 ]] || return 0
  local inc=(--include='*.h' --include='*.hpp' --include='*.cpp')
  hits="$( {
    grep -rnwiE "${inc[@]}" "$GAME_WORDS_ANY_CASE" "${dirs[@]}"
    grep -rnwE "${inc[@]}" "$GAME_NAMES" "${dirs[@]}"
    grep -rnE "${inc[@]}" "$GAME_QUOTED" "${dirs[@]}"
  } | sort -u)"
  for entry in "${ALLOWED[@]}"; do
    hits="$(FILE_RE="^${entry%%:*}$" LINE_RE="${entry#*:}" awk '{
      n = index($0, ":"); path = substr($0, 1, n - 1); rest = substr($0, n + 1)
      text = substr(rest, index(rest, ":") + 1)
      if (path ~ ENVIRON["FILE_RE"] && text ~ ENVIRON["LINE_RE"]) next
      print }' <<<"$hits")"
  done
  if [[ -n "$hits" ]]; then
    echo "layering: engine/ and framework/ must not name the game's content"
    echo "$hits" | sed 's/^/  /'
    status=1
  fi
}

check_content engine framework

if [[ $status -eq 0 ]]; then
  echo "layering: no upward or backend includes, no game content below the game"
fi
exit $status
