# A fresh data directory, made by the game under the most open umask: the
# directory and every file of the store are the owner's alone, during the run
# and after it; the file is ours (header numbers, table, journal mode) and
# holds exactly what the run wrote, not the defaults it read. A later run
# tightens a file whose mode was opened up and leaves an existing directory's
# mode alone.
source "$(dirname "$0")/lib.sh"

umask 000
data=$WORK/parent/data

# During the run: the game waits on its transcript while it holds the store.
hold_store fresh "$SCRIPTS/fresh_defaults.sim" "$data" --quiet
expect_mode "$data" 700
for f in progress.db progress.db-wal progress.db-shm progress.db.lock; do
  expect_mode "$data/$f" 600
done
release_store fresh
expect_status fresh 0

expect_mode "$data/progress.db" 600
expect_mode "$data/progress.db.lock" 600
db=$data/progress.db
expect_sql "$db" "PRAGMA application_id" "$APP_ID"
expect_sql "$db" "PRAGMA user_version" 1
expect_sql "$db" "PRAGMA journal_mode" wal
expect_sql "$db" "SELECT type || ':' || name || ':' || sql FROM sqlite_schema WHERE sql NOT NULL" \
  "table:ints:CREATE TABLE ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT"
expect_sql "$db" "SELECT key, value FROM ints ORDER BY key" "weapon0|1"
grep -q '"event":"store","key":"weapon0","value":1}' "$WORK/fresh.jsonl" ||
  fail "the transcript does not show the write of weapon0"

# A later run: a file opened up by hand is the owner's alone again; the data
# directory, which the game did not create this time, keeps its mode.
chmod 0644 "$db"
chmod 0755 "$data"
printf 'store set Coins 5\nframes 1\n' >"$WORK/again.sim"
run again --data-dir "$data" --quiet "$WORK/again.sim"
expect_status again 0
expect_mode "$db" 600
expect_mode "$data" 755
expect_sql "$db" "SELECT key, value FROM ints ORDER BY key" $'Coins|5\nweapon0|1'
