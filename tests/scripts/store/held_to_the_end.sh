# Another program (the sqlite3 shell) holds a write on the game's file for the
# whole run: the game's writes cannot land before it closes, so it says so and
# ends with status 2 (the data directory cannot be written), never 0.
source "$(dirname "$0")/lib.sh"

data=$WORK/data
db=$data/progress.db
run seed --data-dir "$data" --quiet "$SCRIPTS/first_start.sim"
expect_status seed 0

hold_file "$db" "BEGIN EXCLUSIVE; INSERT INTO ints VALUES('outside', 1);"

printf 'store set Coins 300\nframes 5\n' >"$WORK/game.sim"
run game --data-dir "$data" "$WORK/game.sim" 7>&-
expect_status game 2
grep -qxF "stillhunt-sim: some progress could not be saved" "$WORK/game.err" ||
  fail "no closing message; stderr:"$'\n'"$(cat "$WORK/game.err")"
grep -qF "saved progress: 1 changed values could not be saved before closing $db" "$WORK/game.err" ||
  fail "the store did not say what was lost; stderr:"$'\n'"$(cat "$WORK/game.err")"

# The other program's write goes in; the game's did not.
release_file "COMMIT;"
expect_sql "$db" "SELECT key, value FROM ints ORDER BY key" $'outside|1\nweapon0|1'
