#!/usr/bin/env bash
# The autoplay bot's win rate: one attempt at each level index from 0 to LAST
# for each of SEEDS seeds, each on a fresh store whose "Level" is set to the
# index; a death is answered by declining the save-life video, so an attempt
# is won or lost outright. Prints a line per level (wins of attempts) and the
# total.
#   scripts/win-rate.sh [LAST] [SEEDS]      (default: 20 5)
# JOBS limits how many attempts run at once.
set -euo pipefail
last=${1:-20} seeds=${2:-5}
[[ $last =~ ^[0-9]+$ && $seeds =~ ^[1-9][0-9]*$ ]] || {
  echo "usage: scripts/win-rate.sh [LAST] [SEEDS]" >&2
  exit 2
}
command -v sqlite3 >/dev/null || { echo "sqlite3 is needed (package sqlite3)" >&2 && exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
sim=$("$root/scripts/lib/build-sim.sh")
work=$(mktemp -d "${TMPDIR:-/tmp}/stillhunt-win-rate.XXXXXX")
trap 'rm -rf "$work"' EXIT

attempt() {  # LEVEL SEED: prints "LEVEL SEED OUTCOME"
  local level=$1 seed=$2 data="$work/$1-$2"
  # A second of the menu makes the store; then the level to play is written into it.
  "$sim" --data-dir "$data" --quiet --max-seconds 1 >/dev/null
  sqlite3 "$data/progress.db" \
    "INSERT INTO ints(key, value) VALUES('Level', $level)
     ON CONFLICT(key) DO UPDATE SET value = excluded.value;"
  local line
  line=$("$sim" --data-dir "$data" --seed "$seed" --quiet --autoplay --levels 1 \
    --autoplay-video skip | tail -n 1) || true
  # The attempt's line ends in its outcome; a run that printed none reports "none".
  [[ $line == *" outcome "* ]] || line="none"
  echo "$level $seed ${line##* }"
}
export -f attempt
export sim work

for level in $(seq 0 "$last"); do
  for seed in $(seq 1 "$seeds"); do echo "$level $seed"; done
done | xargs -P "${JOBS:-$(nproc)}" -n 2 bash -c 'attempt "$0" "$1"' >"$work/outcomes"

awk -v last="$last" -v seeds="$seeds" '
  { won[$1] += ($3 == "won"); total += ($3 == "won"); none += ($3 == "none"); n++ }
  END {
    for (l = 0; l <= last; l++) printf "level index %d: %d of %d won\n", l, won[l], seeds
    printf "all: %d of %d won (%.0f %%)\n", total, n, n ? 100 * total / n : 0
    if (none) { printf "%d attempts ended without an outcome\n", none > "/dev/stderr"; exit 1 }
  }' "$work/outcomes"
