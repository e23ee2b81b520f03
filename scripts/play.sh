#!/usr/bin/env bash
# Sets up, builds and runs the game: the window where there is a display, the
# headless demo otherwise. Options after the script's name go to the program
# that runs (see README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs="${JOBS:-$(nproc)}"
build="${BUILD_DIR:-build}"
build_log="$build/play-build.log"
mkdir -p "$build"
echo "Building into $build/ (the log is in $build_log)..."
if ! { cmake -G Ninja -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
  cmake --build "$build" -j "$jobs"; } >"$build_log" 2>&1; then
  tail -30 "$build_log"
  echo "The build failed; the whole log is in $build_log"
  exit 1
fi
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -x "$build/apps/stillhunt/stillhunt" ]]; then
  # A display that cannot be reached (a stale DISPLAY over ssh, no OpenGL 3.3) falls back
  # to the headless demo below; any other end of the window program is its own.
  window_log=$(mktemp "${TMPDIR:-/tmp}/stillhunt-window-log.XXXXXX")
  status=0
  "$build/apps/stillhunt/stillhunt" "$@" 2> >(tee "$window_log" >&2) || status=$?
  wait  # for tee
  if ! grep -qE "stillhunt: cannot (start the display|open a window|create an OpenGL)" \
    "$window_log"; then
    rm -f "$window_log"
    exit "$status"
  fi
  rm -f "$window_log"
  echo "The window could not open; playing the headless demo instead."
fi

# The demo plays a first start. Unless STILLHUNT_DEMO_DIR names a directory to
# keep, it runs in a fresh one that is removed afterwards.
demo_dir="${STILLHUNT_DEMO_DIR:-}"
own_dir=""
if [[ -z "$demo_dir" ]]; then
  demo_dir=$(mktemp -d "${TMPDIR:-/tmp}/stillhunt-demo.XXXXXX")
  own_dir=$demo_dir
fi
transcript=$(mktemp "${TMPDIR:-/tmp}/stillhunt-demo-transcript.XXXXXX")
trap 'rm -f "$transcript"; if [[ -n "$own_dir" ]]; then rm -rf "$own_dir"; fi' EXIT

echo "Playing the headless demo (scripts/demo.sim)..."
status=0
"$build/apps/stillhunt-sim/stillhunt-sim" --data-dir "$demo_dir" --quiet --transcript "$transcript" \
  scripts/demo.sim "$@" || status=$?
if ((status != 0)); then
  echo "The demo failed (exit status $status); the lines above say where."
  exit "$status"
fi

# What was played, read from the run's transcript: the buttons' operations it
# called, the scenes it loaded and the values it saved last.
awk '
  function field(name,   m) {
    if (match($0, "\"" name "\":(\"[^\"]*\"|-?[0-9]+)")) {
      m = substr($0, RSTART + length(name) + 3, RLENGTH - length(name) - 3)
      gsub(/"/, "", m)
      return m
    }
    return ""
  }
  /"event":"call"/ { called[field("operation")] = 1 }
  /"event":"store"/ { saved[field("key")] = field("value") }
  /"event":"scene"/ { scenes = scenes (scenes == "" ? "" : " -> ") (field("index") == 0 ? "menu" : "level") }
  END {
    print "Demo played, every expectation held:"
    printf "  menu:   privacy policy %s\n", called["AgreePrivacypolicy"] ? "agreed" : "not agreed"
    printf "  shop:   weapon %s selected, the level started\n", saved["weapon"]
    if (called["Complete"]) printf "  level:  level %s won with %s kill(s)\n", saved["Level"], saved["TotalKills"]
    else print "  level:  not won"
    printf "  coins:  %s\n", saved["Coins"]
    printf "  scenes: %s\n", scenes
  }' "$transcript"
