#!/usr/bin/env bash
# Takes the README's screenshots with the window program under Xvfb: one of
# each environment in play and one of the weapon shop, as small PNGs in
# docs/screenshots/. Which environment a level shows is drawn at random, never
# the one before: seeds are tried in turn on one store until each was shown.
# They show the full quality level, as a phone's GPU draws it, though Xvfb
# draws with a software rasteriser (which would pick the low level by itself).
#   scripts/screenshots.sh [BUILD_DIR]     (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
game="$build/apps/stillhunt/stillhunt"
out="$root/docs/screenshots"
size=(--width 960 --height 540)
[[ -x "$game" ]] || { echo "no window program at $game (build it first)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed (package xvfb)" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "sqlite3 is needed (package sqlite3)" >&2; exit 2; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

shoot() {  # DATA_DIR SHOT ARGS...
  local data="$1" shot="$2"
  shift 2
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --data-dir "$data" "${size[@]}" --quality full --screenshot "$shot" "$@" >/dev/null 2>&1
}

# By environment index, as the level's list holds them.
names=(pine-forest snowfield dry-savanna)
declare -A taken=()
for seed in $(seq 1 40); do
  ((${#taken[@]} == ${#names[@]})) && break
  data="$work/level"
  # About 9 s of play after the start: the animals are out.
  shoot "$data" "$work/level.png" --scene 1 --seed "$seed" --press Startbtn --max-frames 400
  env="$(sqlite3 "$data/progress.db" "SELECT value FROM ints WHERE key = 'PreviousEnvironment'")"
  name="${names[$env]:-}"
  if [[ -n "$name" && -z "${taken[$name]:-}" ]]; then
    mv "$work/level.png" "$out/$name.png"
    taken[$name]=1
    echo "$name: seed $seed"
  fi
done
((${#taken[@]} == ${#names[@]})) || { echo "not every environment was shown" >&2; exit 1; }

shoot "$work/menu" "$out/shop.png" --scene 0 --seed 1 --press AgreeButton PlayButton \
  --max-frames 100
echo "shop"
