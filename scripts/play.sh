#!/usr/bin/env bash
# Sets up, builds and runs the game: a window where there is a display, the
# headless runner otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs="${JOBS:-$(nproc)}"
cmake -G Ninja -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -x build/apps/stillhunt/stillhunt ]]; then
  exec build/apps/stillhunt/stillhunt "$@"
fi
# The demo plays a first start, so it gets a fresh data directory of its own.
demo_dir="${STILLHUNT_DEMO_DIR:-$(mktemp -d)}"
echo "No display: running the headless demo (scripts/demo.sim) with its data in $demo_dir"
exec build/apps/stillhunt-sim/stillhunt-sim --data-dir "$demo_dir" scripts/demo.sim "$@"
