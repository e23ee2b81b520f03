#!/usr/bin/env bash
# A Release build (-O3) in which every warning is an error, and the whole suite
# on it. Run by .ci/run after the README's test command.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
dir="${BUILD_DIR:-build-release}"
cmake -G Ninja -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSTILLHUNT_WERROR=ON
cmake --build "$dir" -j "$jobs"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
