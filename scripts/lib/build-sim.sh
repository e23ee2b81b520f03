#!/usr/bin/env bash
# Builds the headless program alone, for the long-run scripts (soak, kill
# trials), and prints the path of the built stillhunt-sim.
#   scripts/lib/build-sim.sh
# STILLHUNT_SIM, when set, names a built program to use instead (no build).
# SIM_BUILD_DIR names the build directory; by default the one of
# scripts/test.sh (build/) when it has been set up, else build-sim/, both in
# the repository. JOBS limits the build's parallelism. Build output goes to
# standard error, so standard output carries only the path.
set -euo pipefail
if [[ -n ${STILLHUNT_SIM:-} ]]; then
  [[ -x $STILLHUNT_SIM ]] || { echo "build-sim: $STILLHUNT_SIM is not a program" >&2 && exit 2; }
  echo "$STILLHUNT_SIM"
  exit 0
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=${SIM_BUILD_DIR:-}
if [[ -z $dir ]]; then
  dir=$root/build-sim
  [[ -f $root/build/build.ninja ]] && dir=$root/build
fi
jobs=${JOBS:-$(nproc)}
{
  bash "$root/scripts/install-deps.sh"
  if [[ ! -f $dir/build.ninja ]]; then
    cmake -G Ninja -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$dir" -j "$jobs" --target stillhunt-sim
} >&2
echo "$dir/apps/stillhunt-sim/stillhunt-sim"
