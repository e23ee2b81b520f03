# Values outside 32 bits, put into a real progress.db with the sqlite3 shell:
# each reads as unset and is reported in one line, once per run however often
# it is read; it stays in the file until the game writes that key, and the two
# ends of the 32-bit range read as they are.
source "$(dirname "$0")/lib.sh"

data=$WORK/data
db=$data/progress.db
run seed --data-dir "$data" --quiet "$SCRIPTS/seed_progress.sim"
expect_status seed 0
sql "$db" "INSERT OR REPLACE INTO ints VALUES ('Coins', 5000000000), ('Level', -2147483649),
  ('Ammo2', 2147483648), ('Ammo1', 2147483647), ('TotalKills', -2147483648)"

# expect_report LINES KEY VALUE: LINES hold exactly one report of that key.
expect_report() {
  local want="saved progress: in $db, key \"$2\" holds $3, which does not fit in 32 bits; it reads as unset and is kept"
  [[ $(grep -cxF "$want" <<<"$1") == 1 ]] || fail "no single report \"$want\" among:"$'\n'"$1"
}

run first --data-dir "$data" "$SCRIPTS/wide_values_read.sim"
expect_status first 0
lines=$(store_lines first)
[[ $(grep -c . <<<"$lines") == 3 ]] || fail "expected three reports, got:"$'\n'"$lines"
expect_report "$lines" Coins 5000000000
expect_report "$lines" Level -2147483649
expect_report "$lines" Ammo2 2147483648
expect_nothing_aside "$data"
expect_sql "$db" "SELECT value FROM ints WHERE key IN ('Coins', 'Ammo2', 'Level') ORDER BY key" \
  $'2147483648\n5000000000\n5'

run again --data-dir "$data" "$SCRIPTS/wide_values_again.sim"
expect_status again 0
lines=$(store_lines again)
[[ $(grep -c . <<<"$lines") == 2 ]] || fail "expected two reports, got:"$'\n'"$lines"
expect_report "$lines" Coins 5000000000
expect_report "$lines" Ammo2 2147483648
