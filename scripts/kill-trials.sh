#!/usr/bin/env bash
# Kill trials of the saved store: N times, stillhunt-sim runs a script that
# writes two keys to one new value every frame (each frame is one committed
# transaction) and is killed with SIGKILL a random moment after it starts,
# from before the store is open to deep into its frames. After each kill:
#   - a copy of the files the kill left passes PRAGMA integrity_check in the
#     sqlite3 shell, holds both keys at one value, and that value is no older
#     than the last one found before (a committed frame is never lost);
#   - the next start, on the files themselves (its journal recovered by the
#     game, not by the shell), reads that very value, reports nothing about
#     the store and moves nothing aside.
# A clean run at the end checks the same once more.
#   scripts/kill-trials.sh [N]      (default 200)
# Exit status 0 when every trial held, 1 at the first that did not, 2 on
# wrong use. KILL_TRIALS_MAX_MS (default 80) bounds the random moment.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

trials=${1:-200}
[[ $trials =~ ^[0-9]+$ ]] && ((trials > 0)) || {
  echo "usage: scripts/kill-trials.sh [N]   (N trials, 1 or more)" >&2
  exit 2
}
max_ms=${KILL_TRIALS_MAX_MS:-80}
command -v sqlite3 >/dev/null || bash "$root/scripts/install-deps.sh" >&2
sim=$("$root/scripts/lib/build-sim.sh")

work=$(mktemp -d "${TMPDIR:-/tmp}/stillhunt-kill-trials.XXXXXX")
pid=""
trap '[[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
data=$work/data
db=$data/progress.db
mkdir -p "$data"

# Far more frames than a run lives before its kill (each frame waits for its
# commit to reach the disk).
readonly FRAMES=4000

fail() {
  echo "kill-trials: FAIL in trial $trial: $*" >&2
  for f in "$work"/run.err; do [[ -s $f ]] && { echo "--- its stderr:" && tail -20 "$f"; } >&2; done
  exit 1
}

# writer_script LAST: both keys must hold LAST, then LAST+1, LAST+2 ... a frame each.
writer_script() {
  awk -v last="$1" -v frames="$FRAMES" 'BEGIN {
    printf "expect store pairA %d\nexpect store pairB %d\n", last, last
    for (v = last + 1; v <= last + frames; v++)
      printf "store set pairA %d\nstore set pairB %d\nframes 1\n", v, v
  }' >"$work/writer.sim"
}

# The store's reports (a file moved aside, journal files, wide values) in a
# run's echoed log; a clean start has none.
store_reports() { grep -F 'saved progress' "$work/run.err" || true; }

started=$SECONDS
last=0 killed=0 ended=0 early=0
for ((trial = 1; trial <= trials; trial++)); do
  writer_script "$last"
  delay_ms=$((RANDOM % (max_ms + 1)))
  "$sim" --data-dir "$data" "$work/writer.sim" >"$work/run.out" 2>"$work/run.err" &
  pid=$!
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  set +e
  wait "$pid" 2>/dev/null
  status=$?
  set -e
  pid=""
  case $status in
    137) killed=$((killed + 1)) ;;
    0) ended=$((ended + 1)) ;; # all its frames ran first: still a sound trial
    *) fail "the writer ended with status $status before its kill" ;;
  esac
  # The first line of the echoed log comes once the store is open.
  [[ -s $work/run.err ]] || early=$((early + 1))
  reports=$(store_reports)
  [[ -z $reports ]] || fail "the start reported on the store:"$'\n'"$reports"
  aside=$(cd "$data" && ls -1d progress.db.bad-* 2>/dev/null || true)
  [[ -z $aside ]] || fail "files were moved aside: $aside"
  [[ -e $db ]] || continue # killed before the store was made: nothing to check yet

  rm -rf "$work/copy" && mkdir "$work/copy"
  cp "$data"/progress.db* "$work/copy/"
  check=$(sqlite3 -batch "$work/copy/progress.db" "PRAGMA integrity_check" 2>&1) ||
    fail "sqlite3 could not check the copy: $check"
  [[ $check == ok ]] || fail "integrity_check: $check"
  # Killed while the store was being made: an empty database, which the next
  # start takes as new.
  tables=$(sqlite3 -batch "$work/copy/progress.db" "SELECT count(*) FROM sqlite_schema" 2>&1) ||
    fail "sqlite3 could not read the copy: $tables"
  if ((tables == 0)); then
    ((last == 0)) || fail "the store is empty after $last was saved"
    continue
  fi
  pair=$(sqlite3 -batch "$work/copy/progress.db" \
    "SELECT coalesce((SELECT value FROM ints WHERE key = 'pairA'), 0) || ' ' ||
            coalesce((SELECT value FROM ints WHERE key = 'pairB'), 0)" 2>&1) ||
    fail "sqlite3 could not read the copy: $pair"
  read -r a b <<<"$pair"
  [[ $a == "$b" ]] || fail "pairA and pairB differ: $pair"
  ((a >= last)) || fail "pairA went back from $last to $a"
  ((a <= last + FRAMES)) || fail "pairA is $a, beyond what was written"
  last=$a
done

# A clean start and end on what the last kill left.
printf 'expect store pairA %d\nexpect store pairB %d\nframes 1\n' "$last" "$last" >"$work/final.sim"
set +e
"$sim" --data-dir "$data" "$work/final.sim" >"$work/run.out" 2>"$work/run.err"
status=$?
set -e
((status == 0)) || fail "the last start ended with status $status"
[[ -z $(store_reports) ]] || fail "the last start reported on the store: $(store_reports)"
[[ $(sqlite3 -batch "$db" "PRAGMA integrity_check") == ok ]] || fail "the file is not sound after a clean end"

echo "kill-trials: $trials trials passed in $((SECONDS - started)) s:" \
  "$killed killed ($early of them before the store was open), $ended ended first;" \
  "the last saved value was $last"
