#!/usr/bin/env bash
# Builds the benchmarks as a shipped game is built (Release, link-time
# optimisation across the project's libraries) and runs them.
#
#   scripts/bench.sh                 every benchmark program, one after another
#   scripts/bench.sh ai nav          only bench_ai and bench_nav
#   scripts/bench.sh ai -- --benchmark_filter=Stampede --benchmark_repetitions=5
#
# Words before `--` name programs (bench/<name>/); words after it go to each
# program. BUILD_DIR picks the build directory (default build-bench), JOBS the
# build's parallelism, CORE a processor to pin the runs to (taskset), which
# steadies the figures on a busy machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs="${JOBS:-$(nproc)}"
build="${BUILD_DIR:-build-bench}"

names=()
while (($#)) && [[ "$1" != "--" ]]; do
  names+=("$1")
  shift
done
(($#)) && shift  # the `--`
# A program is a directory of bench/ whose CMakeLists.txt makes bench_<name>.
is_program() { grep -q "add_executable(bench_$1 " "bench/$1/CMakeLists.txt" 2>/dev/null; }
if ((${#names[@]} == 0)); then
  for dir in bench/*/; do
    name=$(basename "$dir")
    is_program "$name" && names+=("$name")
  done
fi
targets=()
for name in "${names[@]}"; do
  if [[ ! "$name" =~ ^[a-z0-9_]+$ ]] || ! is_program "$name"; then
    echo "bench.sh: no benchmark program named \"$name\" (bench/<name>/ holds them)" >&2
    exit 2
  fi
  targets+=("bench_$name")
done

cmake -G Ninja -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTILLHUNT_LTO=ON \
  -DSTILLHUNT_TESTS=OFF -DSTILLHUNT_WINDOW=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

pin=()
[[ -n "${CORE:-}" ]] && pin=(taskset -c "$CORE")
for name in "${names[@]}"; do
  echo "== bench_$name"
  "${pin[@]}" "$build/bench/$name/bench_$name" "$@"
done
