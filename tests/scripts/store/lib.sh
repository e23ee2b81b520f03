# Shared helpers of the saved-store cases. Each case is a bash script run by
# CTest as:  bash CASE.sh SIM SCRIPTS WORK
#   SIM      the built stillhunt-sim
#   SCRIPTS  scripts/sim/store in the source tree
#   WORK     a directory of the case's own, emptied first
# A case prints what failed and exits 1 at its first broken expectation.
set -euo pipefail

SIM=$1
# shellcheck disable=SC2034 # for the cases that source this
SCRIPTS=$2
WORK=$3
rm -rf "$WORK"
mkdir -p "$WORK"

# shellcheck disable=SC2034 # for the cases that source this
readonly APP_ID=1397247572 # "SHNT": the number our files carry in their header

# A run left waiting on its transcript pipe by a failed case, and an sqlite3
# shell left holding a file (hold_file), are ended, so nothing outlives the case.
held_pid=""
other_pid=""
trap '[[ -n $held_pid ]] && kill "$held_pid" 2>/dev/null; [[ -n $other_pid ]] && kill "$other_pid" 2>/dev/null; true' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

command -v sqlite3 >/dev/null ||
  fail "the sqlite3 command-line shell is missing (scripts/install-deps.sh installs it)"

# run NAME ARGS...: runs the game; its exit status lands in $status, its
# standard output and error in $WORK/NAME.out and $WORK/NAME.err.
run() {
  local name=$1
  shift
  set +e
  "$SIM" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err"
  status=$?
  set -e
}

expect_status() { # NAME WANTED
  [[ $status == "$2" ]] ||
    fail "$1: exit status $status, expected $2; stderr:"$'\n'"$(cat "$WORK/$1.err")"
}

# The store's own report lines in a run's standard error (runs that are not
# --quiet echo the debug log there).
store_lines() { grep -F 'saved progress: ' "$WORK/$1.err" || true; }

expect_no_store_lines() { # NAME
  local lines
  lines=$(store_lines "$1")
  [[ -z $lines ]] || fail "$1: unexpected report of the store:"$'\n'"$lines"
}

# sql DB QUERY: one answer of the sqlite3 shell, in its list format (a|b).
sql() { sqlite3 -batch "$1" "$2"; }

expect_sql() { # DB QUERY WANTED
  local got
  got=$(sql "$1" "$2") || fail "sqlite3 could not run \"$2\" on $1"
  [[ $got == "$3" ]] || fail "$1: \"$2\" gives \"$got\", expected \"$3\""
}

# The names in DIR that a file moved aside carries (progress.db.bad-*), one a line.
aside_names() { (cd "$1" && ls -1d progress.db.bad-* 2>/dev/null) || true; }

expect_nothing_aside() { # DIR
  local names
  names=$(aside_names "$1")
  [[ -z $names ]] || fail "$1: files were moved aside:"$'\n'"$names"
}

mode_of() { stat -c %a "$1"; }

expect_mode() { # PATH MODE
  [[ -e $1 ]] || fail "$1 does not exist"
  local got
  got=$(mode_of "$1")
  [[ $got == "$2" ]] || fail "$1 has mode $got, expected $2"
}

# Text made safe to use literally inside an extended regular expression.
regex_quote() { printf '%s' "$1" | sed 's/[][\.*^$?+(){}|/]/\\&/g'; }

# hold_store NAME SCRIPT DIR [ARGS...]: starts the game on DIR with its
# transcript going to a named pipe that nobody reads yet. The game opens the
# transcript after the store, so once the write-ahead journal exists the game
# holds the store and waits for us. release_store reads the pipe, which lets
# the run go on, and waits for it to end; the transcript lands in
# $WORK/NAME.jsonl and the exit status in $status.
hold_store() {
  local name=$1 script=$2 dir=$3
  shift 3
  mkfifo "$WORK/$name.pipe"
  "$SIM" --data-dir "$dir" --transcript "$WORK/$name.pipe" "$@" "$script" \
    >"$WORK/$name.out" 2>"$WORK/$name.err" &
  held_pid=$!
  for _ in $(seq 500); do
    [[ -e $dir/progress.db-wal ]] && return 0
    kill -0 "$held_pid" 2>/dev/null || break
    sleep 0.01
  done
  fail "$name: the game did not come to hold the store in $dir; stderr:"$'\n'"$(cat "$WORK/$name.err")"
}

release_store() { # NAME
  cat "$WORK/$1.pipe" >"$WORK/$1.jsonl"
  set +e
  wait "$held_pid"
  status=$?
  held_pid=""
  set -e
}

# hold_file DB SQL: another program, the sqlite3 shell, runs SQL on DB (say
# "BEGIN EXCLUSIVE; ...") and keeps what it began open; returns once it has.
# The shell reads from a pipe on file descriptor 7, which runs of the game
# must not inherit (start them with 7>&-), or the shell would never see the
# end of its input. release_file ends the hold.
hold_file() {
  mkfifo "$WORK/other.cmd"
  sqlite3 -batch "$1" <"$WORK/other.cmd" >"$WORK/other.out" 2>&1 &
  other_pid=$!
  exec 7>"$WORK/other.cmd"
  echo "$2 SELECT 'locked';" >&7
  for _ in $(seq 500); do
    grep -q locked "$WORK/other.out" && return 0
    sleep 0.01
  done
  fail "sqlite3 did not start its hold: $(cat "$WORK/other.out")"
}

# release_file SQL: the holding shell runs SQL (COMMIT; or ROLLBACK;) and ends.
release_file() {
  echo "$1" >&7
  exec 7>&-
  wait "$other_pid"
  other_pid=""
}
