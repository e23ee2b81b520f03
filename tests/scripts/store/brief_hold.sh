# Another program holds the game's file for a moment as the game starts (a
# reader recovering the journal of a killed run, a backup): the start-up waits
# it out and plays on, instead of taking it for a program that keeps the file
# locked (status 3).
source "$(dirname "$0")/lib.sh"

data=$WORK/data
db=$data/progress.db
# A file of ours in the rollback journal mode, where a writer's lock keeps
# readers out (in the write-ahead mode the game uses, readers are never held).
mkdir -p "$data"
sql "$db" "PRAGMA application_id=$APP_ID; PRAGMA user_version=1;
  CREATE TABLE ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT;
  INSERT INTO ints VALUES('weapon0', 1)"

hold_file "$db" "BEGIN EXCLUSIVE; INSERT INTO ints VALUES('outside', 1);"

# The game starts while the file is held; the hold ends 0.2 s later, well
# inside the start-up's wait.
printf 'expect store outside 1\nstore set Coins 300\nframes 2\n' >"$WORK/game.sim"
(sleep 0.2 && echo "COMMIT;" >&7) &
committer=$!
run game --data-dir "$data" --quiet "$WORK/game.sim" 7>&-
wait "$committer"
release_file ""
expect_status game 0
expect_sql "$db" "SELECT key, value FROM ints ORDER BY key" $'Coins|300\noutside|1\nweapon0|1'
