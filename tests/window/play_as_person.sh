#!/usr/bin/env bash
# Plays the first level in the real window with the real mouse and keyboard: the first start's
# privacy panel, the shop, the level, aiming at the nearest animal in clear view and firing
# with the left button until the kill, back to the menu and out through Exit. Then the saved
# store must hold the kill, its 50 coins and the raised level.
#   play_as_person.sh WINDOW_PROGRAM
GAME=$1
set -euo pipefail
here=${BASH_SOURCE[0]%/*}
[[ $here != "${BASH_SOURCE[0]}" ]] || here=.
source "$here/session.sh"

start_display
start_game

# First start: Agree is pressed and nothing behind the privacy panel is.
click button AgreeButton
wait_for '^button PlayButton ' 5 "the main panel after Agree"
probe_has '^button ExitYes ' && fail "the click on Agree also reached Exit behind the panel"

click button PlayButton
click button Selectbtn
click button PlayWeaponButton
click button LevelButton0
wait_for '^scene 1$' 20 "the level"
wait_for '^button Startbtn ' 20 "the start button"
click button Startbtn
wait_for '^captured 1$' 5 "the pointer captured in play"

# Aim: turn the view with relative mouse motion until the nearest animal in clear view sits
# under the crosshair at the centre, then fire. The animals move (and may come at the player),
# so every shot is aimed again from the probe's latest picture.
cx=$((SCREEN_W / 2)) cy=$((SCREEN_H / 2))
shots=0 turns=0
deadline=$((SECONDS + 120))
until probe_has '^kills [1-9]'; do
  ((SECONDS < deadline)) || fail "no kill within 120 s ($shots shots)"
  kill -0 "$game_pid" 2>/dev/null || fail "the window program ended during the hunt"
  target=$(awk -v w="$SCREEN_W" -v h="$SCREEN_H" '
    $1 == "animal" && $NF == 1 {
      x = $(NF-3); y = $(NF-2); d = $(NF-1)
      if (x >= 0 && x < w && y >= 0 && y < h && (best == "" || d < best)) { best = d; bx = x; by = y }
    }
    END { if (best != "") printf "%.0f %.0f\n", bx, by }' "$work/probe")
  if [[ -z "$target" ]]; then
    # Nothing in clear view: look around.
    xdotool mousemove_relative -- 120 0
    turns=$((turns + 1))
    sleep 0.2
    continue
  fi
  read -r tx ty <<<"$target"
  dx=$((tx - cx)) dy=$((ty - cy))
  if ((dx * dx + dy * dy > 9)); then
    # Somewhat less than the full step, so the view settles rather than overshooting.
    mx=$(((dx * 3 + (dx > 0 ? 2 : -2)) / 4)) my=$(((dy * 3 + (dy > 0 ? 2 : -2)) / 4))
    xdotool mousemove_relative -- "$mx" "$my"
    sleep 0.1
    continue
  fi
  xdotool mousedown 1
  sleep 0.05
  xdotool mouseup 1
  shots=$((shots + 1))
  sleep 0.4
  if ((shots % 5 == 0)); then
    xdotool key r
    sleep 2.5
  fi
done
echo "killed after $shots shots and $turns turns"

# The level completes on its own three seconds after the goal.
wait_for '^button MenuButton ' 15 "the level complete panel"
probe_has '^kills 1$' || fail "more than one kill counted: $(grep '^kills' "$work/probe")"
click button MenuButton
wait_for '^scene 0$' 20 "the menu again"
exit_through_menu

for key_value in "privacypolicy 1" "TotalKills 1" "Coins 50" "Level 1"; do
  read -r key want <<<"$key_value"
  got=$(store_value "$key")
  [[ "$got" == "$want" ]] || fail "saved $key is '${got}', not $want"
done
echo "PASS: first start, shop, level won with the mouse, store holds 1 kill, 50 coins, level 1"
