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
exec build/apps/stillhunt-sim/stillhunt-sim --data-dir "${STILLHUNT_DEMO_DIR:-build/demo-data}" \
  scripts/demo.sim "$@"
