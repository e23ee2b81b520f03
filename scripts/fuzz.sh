#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer (clang, with the address
# and undefined-behaviour sanitizers): the script reader, the record-file
# reader, settings.ini, and the store's start-up on any progress.db bytes.
#   scripts/fuzz.sh [SECONDS]     (default 60)
# Each harness runs for SECONDS of its own (4 harnesses: 4 x SECONDS in all),
# seeded with the project's own files (scripts/sim, fuzz/seeds) and with what
# earlier runs here found worth keeping (build-fuzz/corpus). It reports the
# inputs tried and the findings of each, and exits 1 when there is a finding;
# the input that found it lands in build-fuzz/findings/<harness>/. Once the
# fault is mended, copy that input to fuzz/regressions/<harness>/: CTest
# replays those in every build (fuzz.* tests).
# FUZZ_BUILD_DIR names the build directory (default build-fuzz); JOBS limits
# the build's parallelism.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

seconds=${1:-60}
[[ $seconds =~ ^[0-9]+$ ]] && ((seconds > 0)) || {
  echo "usage: scripts/fuzz.sh [SECONDS]   (seconds for each harness, 1 or more)" >&2
  exit 2
}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${JOBS:-$(nproc)}
harnesses=(script_reader record_reader settings_file store_startup)

bash scripts/install-deps.sh >&2
command -v clang++ >/dev/null && [[ -n $(ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a 2>/dev/null) ]] ||
  { echo "fuzz: clang with libFuzzer is missing (scripts/install-deps.sh installs it)" >&2 && exit 2; }

if [[ ! -f $build/build.ninja ]]; then
  # -O1 with line tables: quick to build, fast enough to run, and findings
  # still name file and line.
  CC=clang CXX=clang++ cmake -G Ninja -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-O1 -gline-tables-only" \
    -DCMAKE_CXX_FLAGS_RELEASE="-O1 -gline-tables-only" \
    -DSTILLHUNT_FUZZ=ON -DSTILLHUNT_TESTS=OFF -DSTILLHUNT_BENCH=OFF -DSTILLHUNT_WINDOW=OFF >&2
fi
cmake --build "$build" -j "$jobs" --target "${harnesses[@]/#/fuzz_}" >&2

seeds_of() { # HARNESS: the read-only seed directories
  case $1 in
    script_reader) echo "$root/scripts/sim $root/fuzz/regressions/script_reader" ;;
    record_reader) echo "$root/fuzz/seeds/record $root/fuzz/regressions/record_reader" ;;
    settings_file) echo "$root/scripts/sim/menu $root/scripts/sim/ads $root/fuzz/regressions/settings_file" ;;
    store_startup) echo "$root/fuzz/seeds/store $root/fuzz/regressions/store_startup" ;;
  esac
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
findings=0
report=()
for h in "${harnesses[@]}"; do
  corpus=$build/corpus/$h
  found=$build/findings/$h
  # Findings are this run's own; an earlier run's belong in fuzz/regressions.
  rm -rf "$found"
  mkdir -p "$corpus" "$found"
  log=$build/fuzz-$h.log
  # shellcheck disable=SC2046 # the seed directories are words
  set +e
  "$build/fuzz/fuzz_$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$found/" "$corpus" $(seeds_of "$h") >"$log" 2>&1
  status=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  inputs=$(find "$found" -type f | wc -l)
  if ((status != 0)) || ((inputs > 0)); then
    findings=$((findings + 1))
    report+=("$h: ${runs:-?} inputs tried, FINDING (status $status): $(find "$found" -type f | head -3 | tr '\n' ' ')")
    grep -E 'ERROR|SUMMARY|runtime error|==[0-9]+==' "$log" | head -10 >&2 || true
  else
    report+=("$h: ${runs:-?} inputs tried in ${seconds} s, no finding; corpus $(find "$corpus" -type f | wc -l) inputs")
  fi
done

printf 'fuzz: %s\n' "${report[@]}"
if ((findings > 0)); then
  echo "fuzz: $findings harness(es) found faults; logs in $build/fuzz-<harness>.log" >&2
  exit 1
fi
