# Where the data directory comes from (--data-dir, else $XDG_DATA_HOME/stillhunt
# when that is absolute, else $HOME/.local/share/stillhunt), and what happens
# when it cannot be used: one clear line naming the directory, exit status 2,
# nothing created and nothing run. Runs are as root, so a path below a plain
# file stands for a place that cannot be made.
source "$(dirname "$0")/lib.sh"

plain=$WORK/plain
cd "$WORK"
printf 'a plain file\n' >"$plain"

# run_in NAME ENV... [-- OPTION...]: a run with that environment (env's
# words: NAME=VALUE, -u NAME) and those options.
run_in() {
  local name=$1
  shift
  local envs=() opts=()
  while (($#)) && [[ $1 != -- ]]; do envs+=("$1") && shift; done
  (($#)) && shift
  opts=("$@")
  set +e
  env "${envs[@]}" "$SIM" --quiet "${opts[@]}" "$SCRIPTS/first_start.sim" \
    >"$WORK/$name.out" 2>"$WORK/$name.err"
  status=$?
  set -e
}

# refused NAME WANTED-STDERR ENV... [-- OPTION...]: a run that must stop with status 2.
refused() {
  local name=$1 want=$2
  shift 2
  run_in "$name" "$@"
  expect_status "$name" 2
  [[ $(cat "$WORK/$name.err") == "stillhunt-sim: $want" ]] ||
    fail "$name: stderr is \"$(cat "$WORK/$name.err")\", expected \"stillhunt-sim: $want\""
  [[ ! -s $WORK/$name.out ]] || fail "$name: wrote to standard output"
}

refused xdg_below_file "cannot use the data directory $plain/stillhunt: Not a directory" \
  XDG_DATA_HOME="$plain" HOME="$WORK/unused-home"
refused home_below_file "cannot use the data directory $plain/.local/share/stillhunt: Not a directory" \
  -u XDG_DATA_HOME HOME="$plain"
# A relative XDG_DATA_HOME does not count: the home directory is used.
refused relative_xdg "cannot use the data directory $plain/.local/share/stillhunt: Not a directory" \
  XDG_DATA_HOME=relative/data HOME="$plain"
refused option_is_file "cannot use the data directory $plain: it exists and is not a directory" \
  XDG_DATA_HOME="$WORK/unused-xdg" -- --data-dir "$plain"
[[ $(cat "$plain") == "a plain file" ]] || fail "the plain file was changed"
[[ ! -e $WORK/unused-home && ! -e $WORK/unused-xdg && ! -e $WORK/relative ]] ||
  fail "a directory was created by a refused run"

# The lock file's place is taken by a directory: the store cannot be locked,
# so it is not opened at all.
mkdir -p "$WORK/locked/progress.db.lock"
refused lock_is_dir "cannot write in the data directory $WORK/locked: Is a directory" \
  -- --data-dir "$WORK/locked"
[[ ! -e $WORK/locked/progress.db ]] || fail "lock_is_dir: a store was created without its lock"

# Where the store goes when it can be used: the option wins over the
# environment, which wins over the home directory.
used() { # NAME DIR ENV... [-- OPTION...]
  local name=$1 dir=$2
  shift 2
  run_in "$name" "$@"
  expect_status "$name" 0
  expect_sql "$dir/progress.db" "SELECT key, value FROM ints" "weapon0|1"
}
used option "$WORK/opt/data" XDG_DATA_HOME="$WORK/xdg1" HOME="$WORK/home1" -- --data-dir "$WORK/opt/data"
used xdg "$WORK/xdg2/stillhunt" XDG_DATA_HOME="$WORK/xdg2" HOME="$WORK/home2"
used home "$WORK/home3/.local/share/stillhunt" -u XDG_DATA_HOME HOME="$WORK/home3"
[[ ! -e $WORK/xdg1 && ! -e $WORK/home1 && ! -e $WORK/home2 ]] ||
  fail "a run made a data directory besides the one it used"
expect_mode "$WORK/xdg2/stillhunt" 700
