# Shared by the real-window cases: an X server of their own (Xvfb), the window
# program started on it with its probe file, and xdotool driving the real mouse
# and keyboard. Sourced; the case sets GAME to the window program first.
#
# A case that cannot get an X server ends with status 77, which CTest counts as
# skipped, and says why. It never passes without having played.

set -euo pipefail

readonly SCREEN_W=1280 SCREEN_H=720
work="" xvfb_pid="" game_pid="" window_id=""

skip() {
  echo "SKIP: $*"
  exit 77
}

fail() {
  echo "FAIL: $*"
  if [[ -n "$work" && -f "$work/probe" ]]; then
    echo "--- last probe ---"
    grep -v '^animal' "$work/probe" | head -40 || true
  fi
  if [[ -n "$work" && -f "$work/game.log" ]]; then
    echo "--- last lines of the game's log ---"
    tail -20 "$work/game.log" || true
  fi
  [[ -n "$work" ]] && echo "(files kept in $work)" && keep_work=1
  exit 1
}

keep_work=${KEEP_WORK:-0}  # KEEP_WORK=1 keeps the files of a passing run too
cleanup() {
  local status=$?
  if [[ -n "$game_pid" ]] && kill -0 "$game_pid" 2>/dev/null; then
    kill -TERM "$game_pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$game_pid" 2>/dev/null || true
  fi
  if [[ -n "$xvfb_pid" ]]; then
    kill -TERM "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  if [[ -n "$work" && $keep_work -eq 0 && $status -ne 1 ]]; then rm -rf "$work"; fi
}
trap cleanup EXIT
# Stopped from outside (a test timeout): still end the game and the X server.
trap 'exit 1' TERM INT HUP

# Starts an X server on a free display number, or skips.
start_display() {
  command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/install-deps.sh installs it)"
  command -v xdotool >/dev/null ||
    skip "xdotool is not installed (scripts/install-deps.sh installs it)"
  [[ -x "$GAME" ]] || fail "no window program at $GAME"
  work=$(mktemp -d "${TMPDIR:-/tmp}/stillhunt-window.XXXXXX")
  mkdir -p "$work/data" "$work/shots"
  # -displayfd: the server picks a free display and writes its number once it accepts clients.
  Xvfb -displayfd 3 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp \
    3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [[ ! -s "$work/display" ]]; then
    skip "no X server could be started: $(tail -2 "$work/xvfb.log" | tr '\n' ' ')"
  fi
  export DISPLAY=":$(head -1 "$work/display")"
  unset SDL_VIDEODRIVER
  export SDL_AUDIODRIVER=dummy
}

# Starts the window program on a data directory of its own; waits for its first probe.
# In a sanitizer build, leak reports are left out for this program only: the display's
# libraries (the D-Bus client, the GL driver, which is unloaded before the report and so
# cannot even be named in a suppression) leave allocations behind at exit that are not
# ours. Address and undefined-behaviour checks stay on, and the headless cases check the
# game's own code for leaks.
start_game() {
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$GAME" --data-dir "$work/data" --seed "${SEED:-7}" --width "$SCREEN_W" --height "$SCREEN_H" \
    --probe "$work/probe" --screenshot-dir "$work/shots" "$@" >"$work/game.log" 2>&1 &
  game_pid=$!
  wait_for '^scene 0$' 30 "the window's first frame"
  window_id=$(xdotool search --name '^stillhunt$' | head -1)
  [[ -n "$window_id" ]] || fail "no window named stillhunt on $DISPLAY"
}

probe_has() { grep -Eq "$1" "$work/probe" 2>/dev/null; }

# wait_for PATTERN SECONDS WHAT: until a line of the probe matches.
wait_for() {
  local pattern=$1 seconds=$2 what=$3
  local deadline=$((SECONDS + seconds))
  until probe_has "$pattern"; do
    kill -0 "$game_pid" 2>/dev/null || fail "the window program ended while waiting for $what"
    ((SECONDS < deadline)) || fail "no $what within ${seconds} s"
    sleep 0.1
  done
}

# The centre of a probe rectangle: `centre_of button AgreeButton` prints "X Y".
centre_of() {
  awk -v kind="$1" -v name="$2" '
    $1 == kind { n = NF; label = $2; for (i = 3; i <= n - 4; ++i) label = label " " $i;
                 if (label == name) { printf "%d %d\n", ($(n-3) + $(n-1)) / 2, ($(n-2) + $n) / 2; exit } }
  ' "$work/probe"
}

# Clicks the left button as a person does: move there, press, let go.
click_at() {
  xdotool mousemove --window "$window_id" "$1" "$2"
  sleep 0.05
  xdotool mousedown 1
  sleep 0.05
  xdotool mouseup 1
}

# Closes a full-screen ad the way a person does, with its Close button.
close_ads() {
  local deadline=$((SECONDS + 30))
  while probe_has '^overlay '; do
    ((SECONDS < deadline)) || fail "an ad overlay stayed up for 30 s"
    if probe_has '^overlay Close '; then
      local xy
      xy=$(centre_of overlay Close)
      # shellcheck disable=SC2086
      click_at $xy
    fi
    sleep 0.3
  done
}

# click KIND NAME: waits for the probe to show it with no ad over it, then clicks its centre.
click() {
  wait_for "^$1 $2 " 15 "$1 $2 on screen"
  [[ $1 == overlay ]] || close_ads
  local xy
  xy=$(centre_of "$1" "$2")
  # shellcheck disable=SC2086
  click_at $xy
  sleep 0.3
}

# Ends the program as its own Exit button would, closing the interstitial that comes with it.
exit_through_menu() {
  click button ExitButton
  click button ExitYes
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "Exit, Yes did not end the program"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [[ $status -eq 0 ]] || fail "the window program ended with status $status"
}

store_value() {
  sqlite3 -readonly "$work/data/progress.db" "SELECT value FROM ints WHERE key = '$1'"
}
