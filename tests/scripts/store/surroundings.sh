# A sound store whose surroundings are wrong: the game says what is wrong in
# one line, stops with status 2 before the first frame, and leaves the file
# byte for byte as it was, moving nothing aside. Once the surroundings are
# put right the next run reads the saved values. A named pipe in the file's
# place must not hang the start-up.
source "$(dirname "$0")/lib.sh"

# Runs of the game as a user without root's way past file modes: root may
# read and write any file, so as root the case runs the game as nobody.
as_user=()
if [[ $(id -u) == 0 ]]; then
  command -v setpriv >/dev/null || fail "setpriv (util-linux) is missing"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

# The data directories must be reachable by nobody; a work directory below a
# private home is not, so they go to a directory of their own then.
chmod 0755 "$WORK"
if ((${#as_user[@]})) && ! "${as_user[@]}" test -x "$WORK" -a -x "$SIM"; then
  WORK=$(mktemp -d /tmp/stillhunt-surroundings.XXXXXX)
  chmod 0755 "$WORK"
  trap 'rm -rf "$WORK"' EXIT
  cp "$SIM" "$WORK/stillhunt-sim"
  SIM=$WORK/stillhunt-sim
fi

readonly READ_SEEDED="$WORK/read_seeded.sim"
printf 'expect store Coins 250\nexpect store Level 4\nframes 1\n' >"$READ_SEEDED"

# stuck NAME DIR WANTED-STDERR-REGEX: a run on DIR that must stop with 2.
stuck() {
  local name=$1 dir=$2 want=$3
  set +e
  timeout 20 "${as_user[@]}" "$SIM" --quiet --data-dir "$dir" "$READ_SEEDED" \
    >"$WORK/$name.out" 2>"$WORK/$name.err"
  status=$?
  set -e
  [[ $status != 124 ]] || fail "$name: the run hung"
  expect_status "$name" 2
  local err
  err=$(cat "$WORK/$name.err")
  [[ $(grep -c . <<<"$err") == 1 && $err =~ ^stillhunt-sim:\ saved\ progress:\ $want\;\ .*left\ as\ it\ is$ ]] ||
    fail "$name: stderr is \"$err\", expected one line matching \"$want\""
  expect_nothing_aside "$dir"
}

# own DIR: DIR and what it holds belong to the user the runs are made as.
own() { ((${#as_user[@]} == 0)) || chown -hR 65534:65534 "$1"; }

# seeded NAME: a data directory holding a store the game wrote, usable by the
# user the runs are made as, and a copy of its bytes in $WORK/NAME.orig.
seeded() {
  dir=$WORK/$1
  mkdir -p "$dir"
  run "seed-$1" --data-dir "$dir" --quiet "$SCRIPTS/seed_progress.sim"
  expect_status "seed-$1" 0
  cp "$dir/progress.db" "$WORK/$1.orig"
  own "$dir"
  db=$dir/progress.db
  db_re=$(regex_quote "$db")
}

expect_unchanged() { # NAME
  cmp -s "$WORK/$1/progress.db" "$WORK/$1.orig" || fail "$1: progress.db was changed"
}

# After the fault is put right, the values saved before are all there.
expect_readable_again() { # NAME
  set +e
  "${as_user[@]}" "$SIM" --quiet --data-dir "$WORK/$1" "$READ_SEEDED" \
    >"$WORK/$1-again.out" 2>"$WORK/$1-again.err"
  status=$?
  set -e
  expect_status "$1-again" 0
  expect_nothing_aside "$WORK/$1"
}


# A named pipe, a directory and a dangling link in the store's place.
mkdir -p "$WORK/fifo" && mkfifo "$WORK/fifo/progress.db"
own "$WORK/fifo"
stuck fifo "$WORK/fifo" "$(regex_quote "$WORK/fifo/progress.db") is a named pipe"
[[ -p $WORK/fifo/progress.db ]] || fail "fifo: the pipe is gone"

mkdir -p "$WORK/dir/progress.db"
own "$WORK/dir"
stuck dir "$WORK/dir" "$(regex_quote "$WORK/dir/progress.db") is a directory"

mkdir -p "$WORK/link" && ln -s "$WORK/nowhere" "$WORK/link/progress.db"
own "$WORK/link"
stuck link "$WORK/link" "$(regex_quote "$WORK/link/progress.db") is a symbolic link"

# A journal name that is a link (to an empty file, to the store itself), or a
# pipe: the store and its values stay where they are.
for row in wal_link wal_self shm_fifo; do
  seeded $row
  case $row in
    wal_link) : >"$WORK/elsewhere" && ln -s "$WORK/elsewhere" "$db-wal" && part=-wal kind="a symbolic link" ;;
    wal_self) ln -s "$db" "$db-wal" && part=-wal kind="a symbolic link" ;;
    shm_fifo) mkfifo "$db-shm" && part=-shm kind="a named pipe" ;;
  esac
  own "$dir"
  stuck $row "$dir" "$db_re$part is $kind"
  expect_unchanged $row
  rm "$db$part"
  expect_readable_again $row
done

# Modes that keep the user from writing the store or its journal.
for row in db_read_only wal_read_only; do
  seeded $row
  case $row in
    db_read_only) chmod 0400 "$db" && part="" ;;
    wal_read_only) : >"$db-wal" && chmod 0400 "$db-wal" && part=-wal ;;
  esac
  own "$dir"
  stuck $row "$dir" "$db_re$part cannot be read and written by this user \\(mode 400: Permission denied\\)"
  expect_unchanged $row
  chmod 0600 "$db$part"
  expect_readable_again $row
done

# A data directory the user may no longer write (its lock file was made
# before): SQLite could not make its journal there.
seeded dir_read_only
chmod 0555 "$dir"
stuck dir_read_only "$dir" "the data directory $(regex_quote "$dir") cannot be written by this user \\(Permission denied\\)"
expect_unchanged dir_read_only
chmod 0755 "$dir"
expect_readable_again dir_read_only
