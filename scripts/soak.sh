#!/usr/bin/env bash
# A soak of the game: one stillhunt-sim process plays many autoplay attempts
# with the flaky ad profile. The bot climbs level by level up to CLIMB (each
# level's kill goal one higher than the last), then holds: it dies at the
# start of every later attempt, so the run goes on at one level size. The
# animals fight back and the bot can die on the way up too: it answers every
# death by watching the save-life video, which restarts the level with the
# kills made so far (unless the flaky network fails to play it), as a player
# climbing that high would.
#   scripts/soak.sh            1,000 attempts, climbing to level 101
#   scripts/soak.sh --short    300 attempts, climbing to level 30 (CI)
# It fails (exit 1) when an attempt stalls (300 s of simulated time without a
# kill), when the climb falls short, or when the peak resident memory grows
# by more than 5 % from attempt EARLY (100) to the end. It reports the peak
# at both, and the simulated seconds per wall second.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

attempts=1000 climb=101 early=100
case ${1:-} in
  "") ;;
  --short) attempts=300 climb=30 early=100 ;;
  *)
    echo "usage: scripts/soak.sh [--short]" >&2
    exit 2
    ;;
esac
readonly MAX_GROWTH_PERCENT=5

sim=$("$root/scripts/lib/build-sim.sh")
work=$(mktemp -d "${TMPDIR:-/tmp}/stillhunt-soak.XXXXXX")
pid=""
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
  echo "soak: FAIL: $*" >&2
  tail -3 "$work/attempts" >&2 || true
  grep '^autoplay' "$work/log" | tail -3 >&2 || true
  exit 1
}

peak_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status" 2>/dev/null || true; }

started=$(date +%s.%N)
# The debug log (stderr) is kept for the bot's own lines; --quiet would drop them.
"$sim" --data-dir "$work/data" --ads flaky \
  --autoplay --levels "$attempts" --autoplay-climb "$climb" --autoplay-video grant \
  >"$work/attempts" 2>"$work/log" &
pid=$!

# The kernel's peak (VmHWM) of the process, read every 50 ms. Its counters
# lag by a few hundred kilobytes while threads run, so a single reading can
# come out low: each figure is the highest reading of its stretch, attempt
# EARLY up to 20 attempts later, and the whole run for the end.
peak_early="" peak_end=0
while kill -0 "$pid" 2>/dev/null; do
  played=$(wc -l <"$work/attempts")
  now=$(peak_kb "$pid")
  if [[ -n $now ]]; then
    ((now > peak_end)) && peak_end=$now
    if ((played >= early && played < early + 20)) && ((now > ${peak_early:-0})); then
      peak_early=$now
    fi
  fi
  sleep 0.05
done
set +e
wait "$pid"
status=$?
set -e
pid=""
ended=$(date +%s.%N)

((status == 0)) || fail "the run ended with status $status: $(grep -E '^autoplay|^stillhunt-sim' "$work/log" | tail -1)"
played=$(wc -l <"$work/attempts")
((played == attempts)) || fail "$played attempts played, not $attempts"
highest=$(awk '$8 == "won" && $2 > max {max = $2} END {print max + 0}' "$work/attempts")
((highest >= climb)) || fail "the highest level won is $highest, short of $climb"
[[ -n $peak_early ]] || fail "no reading of the memory at attempt $early"
((peak_end > 0)) || fail "no reading of the memory"
simulated=$(grep -o 'autoplay: [0-9]* attempts in [0-9]* s' "$work/log" | awk '{print $5}' | tail -1)
wall=$(awk -v a="$started" -v b="$ended" 'BEGIN {printf "%.1f", b - a}')
growth=$(awk -v a="$peak_early" -v b="$peak_end" 'BEGIN {printf "%.1f", 100 * (b - a) / a}')
echo "soak: $played attempts in one process, highest level won $highest;" \
  "peak resident memory $((peak_early / 1024)).$(((peak_early % 1024) * 10 / 1024)) MB at attempt $early," \
  "$((peak_end / 1024)).$(((peak_end % 1024) * 10 / 1024)) MB over all $played ($growth %);" \
  "$simulated s simulated in $wall s ($(awk -v s="$simulated" -v w="$wall" 'BEGIN {printf "%.0f", s / w}') simulated s per wall s)"
awk -v g="$growth" -v m="$MAX_GROWTH_PERCENT" 'BEGIN {exit !(g <= m)}' ||
  fail "the peak resident memory grew by $growth % (more than $MAX_GROWTH_PERCENT %)"
