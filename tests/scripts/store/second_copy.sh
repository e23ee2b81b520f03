# Two copies of the game on one data directory: while the first holds the
# store, a second one, reaching the directory by the same path, by a symbolic
# link or through $XDG_DATA_HOME, stops at once with one clear line and exit
# status 3 and writes nothing; the first goes on and saves; once it has ended
# the directory can be used again. A file that another program keeps locked
# stops the game the same way and is neither used nor moved aside.
source "$(dirname "$0")/lib.sh"

data=$WORK/stillhunt
hold_store first "$SCRIPTS/holder.sim" "$data" --quiet

ln -s "$data" "$WORK/link"
# second NAME SHOWN-DIR ENV... [-- OPTION...]
second() {
  local name=$1 shown=$2
  shift 2
  local envs=()
  while (($#)) && [[ $1 != -- ]]; do envs+=("$1") && shift; done
  (($#)) && shift
  set +e
  env "${envs[@]}" "$SIM" --quiet "$@" "$SCRIPTS/second_copy.sim" \
    >"$WORK/$name.out" 2>"$WORK/$name.err"
  status=$?
  set -e
  expect_status "$name" 3
  local want="stillhunt-sim: the saved progress in $shown is in use: another running copy of the game holds it"
  [[ $(cat "$WORK/$name.err") == "$want" ]] ||
    fail "$name: stderr is \"$(cat "$WORK/$name.err")\", expected \"$want\""
}
second same_path "$data" -- --data-dir "$data"
second through_link "$WORK/link" -- --data-dir "$WORK/link"
second through_xdg "$data" XDG_DATA_HOME="$WORK"
expect_sql "$data/progress.db" "SELECT count(*) FROM ints WHERE key = 'Coins'" 0

release_store first
expect_status first 0
expect_sql "$data/progress.db" "SELECT key, value FROM ints ORDER BY key" $'Coins|11\nweapon0|1'
grep -q '"key":"Coins","value":11' "$WORK/first.jsonl" || fail "the first copy's transcript lacks its write"

run after --data-dir "$WORK/link" --quiet "$SCRIPTS/after_holder.sim"
expect_status after 0

# Another program in the middle of a write to a file in the old rollback
# journal mode: reading it now could see half of that write.
other=$WORK/other
mkdir -p "$other"
sql "$other/progress.db" "PRAGMA application_id=$APP_ID; PRAGMA user_version=1;
  CREATE TABLE ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT;
  INSERT INTO ints VALUES('Coins', 11)"
cp "$other/progress.db" "$WORK/other.orig"
hold_file "$other/progress.db" "BEGIN EXCLUSIVE;"
run busy --data-dir "$other" --quiet "$SCRIPTS/second_copy.sim" 7>&-
expect_status busy 3
want="stillhunt-sim: the saved progress $other/progress.db is locked by another program"
[[ $(cat "$WORK/busy.err") == "$want" ]] || fail "busy: stderr is \"$(cat "$WORK/busy.err")\", expected \"$want\""
release_file "ROLLBACK;"
expect_nothing_aside "$other"
cmp -s "$other/progress.db" "$WORK/other.orig" || fail "busy: the locked file was changed"
run other_after --data-dir "$other" --quiet "$SCRIPTS/after_holder.sim"
expect_status other_after 0
