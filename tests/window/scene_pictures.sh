#!/usr/bin/env bash
# Takes a screenshot (F12, PNG) of each screen on the way from the first start into a level
# and its pause, and checks the pictures: each one a real picture, the menu unlike the level,
# and the HUD's health bar, the map and the banner drawn where the probe's layout says. On the
# way it checks that the menu keeps to the default cap of 60 frames a second.
#   scene_pictures.sh WINDOW_PROGRAM SHOT_CHECK
GAME=$1
CHECK=$2
set -euo pipefail
here=${BASH_SOURCE[0]%/*}
[[ $here != "${BASH_SOURCE[0]}" ]] || here=.
source "$here/session.sh"
[[ -x "$CHECK" ]] || { echo "FAIL: no shot_check at $CHECK"; exit 1; }

start_display
start_game

taken=0
# shoot NAME: a screenshot of the next frame as NAME.png, with the probe of that moment.
shoot() {
  sleep 0.5  # let the screen settle (hover outlines, a panel's first frame)
  taken=$((taken + 1))
  local file
  file=$(printf '%s/shots/stillhunt-%03d.png' "$work" "$taken")
  xdotool key F12
  for _ in $(seq 50); do [[ -s "$file" ]] && break; sleep 0.1; done
  [[ -s "$file" ]] || fail "F12 wrote no $file"
  sleep 0.2
  mv "$file" "$work/$1.png"
  cp "$work/probe" "$work/$1.probe"
}

check() { "$CHECK" "$@" || fail "shot_check $*"; }

# rect_of SHOT KIND NAME: the rectangle "X0 Y0 X1 Y1" from that shot's probe.
rect_of() {
  awk -v kind="$2" -v name="$3" '$1 == kind && ($2 == name || kind == "banner") {
    print $(NF-3), $(NF-2), $(NF-1), $NF; exit }' "$work/$1.probe"
}

wait_for '^button AgreeButton ' 10 "the privacy panel"
shoot privacy

# The default frame cap: at most 60 frames a second (a busy machine only gives fewer).
frame_now() { awk '$1 == "frame" { print $2; exit }' "$work/probe"; }
f0=$(frame_now) t0=$(date +%s.%N)
sleep 3
f1=$(frame_now) t1=$(date +%s.%N)
rate=$(awk -v f="$((f1 - f0))" -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", f / (b - a) }')
echo "menu: $rate frames a second"
awk -v r="$rate" 'BEGIN { exit !(r > 0 && r <= 63) }' || fail "the menu ran at $rate frames a second"
click button AgreeButton
wait_for '^button PlayButton ' 5 "the main panel"
shoot menu
click button PlayButton
wait_for '^button PlayWeaponButton ' 5 "the shop"
shoot shop
click button Selectbtn
click button PlayWeaponButton
wait_for '^button LevelButton0 ' 5 "the level panel"
shoot levels
click button LevelButton0
wait_for '^button Startbtn ' 30 "the level's start button"
close_ads
shoot intro
click button Startbtn
wait_for '^widget PlayerHealth ' 5 "the play HUD"
shoot play
xdotool key p
wait_for '^button ResumeButton ' 5 "the pause panel"
shoot pause

for shot in privacy menu shop levels intro play pause; do check picture "$work/$shot.png"; done
check differ "$work/menu.png" "$work/play.png" 15 255
check differ "$work/menu.png" "$work/shop.png" 2 255
check differ "$work/privacy.png" "$work/menu.png" 2 255

# The HUD: the full health bar is its fill colour inside its rectangle and not beside it, in
# play and in the pause; the map is drawn with its edges where the layout puts it, in the
# corner in play and beside the buttons in the pause.
for shot in play pause; do
  read -r x0 y0 x1 y1 <<<"$(rect_of "$shot" widget PlayerHealth)"
  [[ -n "${y1:-}" ]] || fail "no health bar in the $shot probe"
  check colour "$work/$shot.png" $((x0 + 2)) $((y0 + 2)) $((x1 - 2)) $((y1 - 2)) 77 204 77 12 0.9 1
  h=$((y1 - y0))
  check colour "$work/$shot.png" "$x0" $((y1 + 4)) "$x1" $((y1 + 4 + h)) 77 204 77 12 0 0.05
  read -r x0 y0 x1 y1 <<<"$(rect_of "$shot" widget Map)"
  [[ -n "${y1:-}" ]] || fail "no map in the $shot probe"
  check edge "$work/$shot.png" "$x0" "$y0" "$x1" "$y1" 12
done
read -r bx0 by0 bx1 by1 <<<"$(rect_of play banner banner)"
if [[ -n "${by1:-}" ]]; then
  check colour "$work/play.png" "$bx0" "$by0" "$bx1" "$by1" 250 240 200 12 0.6 1
  awk -v bx0="$bx0" -v by0="$by0" -v bx1="$bx1" -v by1="$by1" '
    ($1 == "button" || $1 == "widget") && $(NF-3) < bx1 && bx0 < $(NF-1) && $(NF-2) < by1 && by0 < $NF {
      print "under the banner:", $0; bad = 1 }
    END { exit bad }' "$work/play.probe" || fail "HUD under the banner"
else
  echo "(no banner filled in this run; its checks are left out)"
fi
# The main menu's Play button in its accent colour, where the probe puts it.
read -r x0 y0 x1 y1 <<<"$(rect_of menu button PlayButton)"
check colour "$work/menu.png" $((x0 + 10)) $((y0 + 10)) $((x1 - 10)) $((y1 - 10)) 210 135 40 25 0.5 1
echo "PASS: $taken screenshots checked"
