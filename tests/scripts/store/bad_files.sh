# Each kind of unusable progress.db, prepared in a data directory of its own:
# the game says in one line what is wrong with it, moves it (with its journal
# files) aside as progress.db.bad-<UTC time>, byte for byte, goes on from
# defaults with a new file of its own, and uses that new file in the next run
# without moving anything again. Files that are fine as they are (empty, or
# made by hand with our layout) are used, not moved.
#   bash bad_files.sh SIM SCRIPTS WORK [ROW...]   (no ROW: every row below)
source "$(dirname "$0")/lib.sh"

# A zone far from UTC, so that a name stamped in local time shows.
export TZ=XST-9

readonly CREATE_INTS="CREATE TABLE ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT"
readonly OUR_HEADER="PRAGMA application_id=$APP_ID; PRAGMA user_version=1;"

# A file the game itself wrote, holding values that differ from the defaults.
seed() { # DIR
  run "seed-$row" --data-dir "$1" --quiet "$SCRIPTS/seed_progress.sim"
  expect_status "seed-$row" 0
}

# ---- The rows: each prepares $dir and sets $problem, the words the report
# must use for the file (an extended regular expression).

row_text() {
  printf 'this is not a database, only some text\n' >"$dir/progress.db"
  problem='is not an SQLite database'
}

row_foreign() {
  sql "$dir/progress.db" "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('mine')"
  problem='belongs to another program \(application id 0x0\)'
}

row_foreign_id() {
  sql "$dir/progress.db" "PRAGMA application_id=42; $CREATE_INTS"
  problem='belongs to another program \(application id 0x2a\)'
}

row_later_layout() {
  sql "$dir/progress.db" "PRAGMA application_id=$APP_ID; PRAGMA user_version=2; $CREATE_INTS"
  problem='has an unknown layout version \(2\)'
}

row_no_table() {
  sql "$dir/progress.db" "$OUR_HEADER CREATE TABLE other(k TEXT, v INTEGER)"
  problem='has no table of saved values'
}

row_loose_table() {
  # Our names, but not STRICT: such a table would take text and reals.
  sql "$dir/progress.db" "$OUR_HEADER CREATE TABLE ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"
  problem='has a table of saved values of the wrong shape'
}

row_cut_to_a_page() {
  seed "$dir"
  local size
  size=$(stat -c %s "$dir/progress.db")
  ((size > 4096)) || fail "the seeded file has only $size bytes: nothing to cut"
  truncate -s 4096 "$dir/progress.db"
  problem="is truncated \\(4096 of $size bytes\\)"
}

row_cut_in_the_header() {
  seed "$dir"
  truncate -s 60 "$dir/progress.db"
  problem='is truncated \(60 bytes, not even a header\)'
}

row_integrity() {
  # The index entry of Ammo3 renamed, its table row left alone: header and
  # table shape are ours, only the integrity check can tell.
  seed "$dir"
  local db=$dir/progress.db offset
  offset=$(grep -obUa 'Ammo3' "$db" | tail -1 | cut -d: -f1)
  printf 'Ammo7' | dd of="$db" bs=1 seek="$offset" conv=notrunc status=none
  [[ $(sql "$db" "PRAGMA integrity_check") != ok && $(sql "$db" "PRAGMA application_id") == "$APP_ID" ]] ||
    fail "the prepared file does not fail its integrity check alone"
  problem='fails its integrity check \(.*missing from index.*\)'
}

row_foreign_journal() {
  # Another program's database whose contents are still in its journal: the
  # journal must move along, or the moved copy would lose them.
  sqlite3 -batch "$dir/progress.db" ".dbconfig no_ckpt_on_close on" "PRAGMA journal_mode=WAL" \
    "CREATE TABLE notes(t TEXT)" "INSERT INTO notes VALUES('kept in the journal')" >/dev/null
  [[ -s $dir/progress.db-wal ]] || fail "the prepared file has no journal"
  problem='belongs to another program \(application id 0x0\)'
}

row_journal_alone() {
  # A journal whose database is gone: never replayed into a new file, never
  # deleted. The report names the missing file.
  row_foreign_journal
  rm "$dir/progress.db"
  line_re="^saved progress: journal files were left next to a missing or empty $(regex_quote "$dir/progress.db"); moved aside as [^;]*$"
}

row_noise_after_magic() {
  # SQLite's first 16 bytes, then noise: the header's page size (30840) is no
  # page size at all, so its page count says nothing about the length.
  { printf 'SQLite format 3\0'; head -c 4080 /dev/zero | tr '\0' x; } >"$dir/progress.db"
  problem='(is not an SQLite database|is damaged.*)'
}

row_write_format() {
  # Header byte 18 (the write format) above 2: SQLite reads such a file but
  # opens it read-only, so every save would fail. Found at start-up, not at the end.
  seed "$dir"
  printf '\x03' | dd of="$dir/progress.db" bs=1 seek=18 conv=notrunc status=none
  problem='has a file format this program can read but not write \(versions 3 [12]\)'
}

# A file of one byte, whatever it is, is not a store: not taken for a new
# one and written over. one_byte_HEX rows, the byte in hexadecimal.
row_one_byte() { # HEX
  printf "\\x$1" >"$dir/progress.db"
  [[ $(stat -c %s "$dir/progress.db") == 1 ]] || fail "the prepared file is not one byte"
  if [[ $1 == 53 ]]; then # "S", the signature's first byte
    problem='is truncated \(1 byte, not even a header\)'
  else
    problem='is not an SQLite database'
  fi
}

readonly BAD_ROWS="one_byte_00 one_byte_53 one_byte_0a one_byte_ff write_format text foreign foreign_id later_layout no_table loose_table cut_to_a_page
  cut_in_the_header integrity foreign_journal journal_alone"

check_bad_row() {
  row=$1
  dir=$WORK/$row/data
  local orig=$WORK/$row/orig
  mkdir -p "$dir" "$orig"
  problem="" line_re=""
  if [[ $row == one_byte_* ]]; then row_one_byte "${row#one_byte_}"; else "row_$row"; fi
  [[ -n $line_re ]] ||
    line_re="^saved progress: $(regex_quote "$dir/progress.db") $problem; moved aside as [^;]*; starting from defaults$"
  # The parts whose bytes must survive the move (the -shm index is rebuilt
  # from the journal, so its bytes need not).
  local part parts=()
  for part in "" -wal; do
    [[ -e $dir/progress.db$part ]] && cp "$dir/progress.db$part" "$orig/" && parts+=("$part")
  done

  local before after
  before=$(date -u +%Y%m%dT%H%M%SZ)
  run "$row" --data-dir "$dir" "$SCRIPTS/after_bad.sim"
  after=$(date -u +%Y%m%dT%H%M%SZ)
  expect_status "$row" 0

  # One report, naming the file, what is wrong with it and where it went.
  local lines
  lines=$(store_lines "$row")
  [[ $(grep -c . <<<"$lines") == 1 ]] || fail "$row: expected one report of the store, got:"$'\n'"$lines"
  [[ $lines =~ $line_re ]] || fail "$row: the report does not match \"$line_re\":"$'\n'"$lines"
  local moved=${lines##*moved aside as }
  moved=${moved%%; *}
  local base_re
  base_re="^$(regex_quote "$dir/progress.db.bad-")([0-9]{8}T[0-9]{6}Z)(-wal)?$"
  [[ $moved =~ $base_re ]] || fail "$row: moved to \"$moved\", not to a progress.db.bad-<UTC time> name"
  local stamp=${BASH_REMATCH[1]}
  [[ ! $stamp < $before && ! $stamp > $after ]] ||
    fail "$row: the moved file is stamped $stamp, outside the run's UTC time $before .. $after"
  local base=${moved%-wal}

  # Moved whole and unchanged; nothing else moved.
  for part in "${parts[@]}"; do
    cmp -s "$orig/progress.db$part" "$base$part" || fail "$row: $base$part is not the old progress.db$part"
  done
  local name moved_names
  moved_names=$(aside_names "$dir")
  for name in $moved_names; do
    [[ $dir/$name == "$base"* ]] || fail "$row: $name was moved aside besides $base"
  done

  # The new file is ours and holds what the run saved.
  expect_sql "$dir/progress.db" "PRAGMA application_id" "$APP_ID"
  expect_sql "$dir/progress.db" "SELECT key, value FROM ints ORDER BY key" $'Coins|33\nweapon0|1'
  expect_mode "$dir/progress.db" 600

  run "$row-again" --data-dir "$dir" "$SCRIPTS/after_bad_again.sim"
  expect_status "$row-again" 0
  expect_no_store_lines "$row-again"
  [[ $(aside_names "$dir") == "$moved_names" ]] ||
    fail "$row: the next run moved something aside again:"$'\n'"$(aside_names "$dir")"
}

# ---- Files that are fine as they are.

check_kept_files() {
  # Empty: what a crash right after creating the file leaves; a new store.
  row=empty
  dir=$WORK/empty/data
  mkdir -p "$dir"
  : >"$dir/progress.db"
  run empty --data-dir "$dir" "$SCRIPTS/after_bad.sim"
  expect_status empty 0
  expect_no_store_lines empty
  expect_nothing_aside "$dir"
  expect_sql "$dir/progress.db" "SELECT key, value FROM ints ORDER BY key" $'Coins|33\nweapon0|1'

  # Made by hand with our layout, in the old rollback journal mode and open
  # to all: read as it is, and made the owner's alone.
  row=by_hand
  dir=$WORK/by_hand/data
  mkdir -p "$dir"
  sql "$dir/progress.db" "$OUR_HEADER $CREATE_INTS; INSERT INTO ints VALUES('Coins', 33), ('weapon0', 1)"
  chmod 0666 "$dir/progress.db"
  run by_hand --data-dir "$dir" "$SCRIPTS/after_bad_again.sim"
  expect_status by_hand 0
  expect_no_store_lines by_hand
  expect_nothing_aside "$dir"
  expect_mode "$dir/progress.db" 600
}

if (($# > 3)); then
  for r in "${@:4}"; do check_bad_row "$r"; done
else
  for r in $BAD_ROWS; do check_bad_row "$r"; done
  check_kept_files
fi
