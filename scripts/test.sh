#!/usr/bin/env bash
# Sets up, builds and runs every test through CTest. No display is needed: the real-window
# cases start their own X server (Xvfb), and skip with their reason where none can start.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs="${JOBS:-$(nproc)}"
build="${BUILD_DIR:-build}"
cmake -G Ninja -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"
# The real-window cases start an X server of their own and ask for it themselves.
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
ctest --test-dir "$build" --output-on-failure -j "$jobs"
