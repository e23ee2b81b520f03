#!/usr/bin/env bash
# The whole suite under AddressSanitizer (leak detection on) and
# UndefinedBehaviorSanitizer. Every finding ends the program at once with
# status 86: a status of its own, so that a case expecting status 1 (a failed
# expectation) or 2 cannot take a sanitizer's abort for what it wanted.
# Benchmarks are not built here. Run by .ci/run.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
dir="${BUILD_DIR:-build-sanitize}"
# Warnings are not errors here: g++'s warnings are unreliable under the
# sanitizers' instrumentation (a replaced operator new taken for mismatched
# with its delete, for one). The Release build holds the code to none.
cmake -G Ninja -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSTILLHUNT_SANITIZE=ON -DSTILLHUNT_WERROR=OFF -DSTILLHUNT_BENCH=OFF
cmake --build "$dir" -j "$jobs"

export ASAN_OPTIONS="exitcode=86:detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="exitcode=86"
export UBSAN_OPTIONS="exitcode=86:halt_on_error=1:print_stacktrace=1"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
