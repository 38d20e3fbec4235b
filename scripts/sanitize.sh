#!/usr/bin/env bash
# Builds the program, the tests and the benchmark drivers with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/, and runs every test suite there (the programs
# the suites start, Colvane and colvane-demo, are the instrumented ones). A memory fault or
# undefined behaviour in our code ends the suite that meets it, with the report and its stack
# on the suite's output.
#
#   scripts/sanitize.sh [ctest arguments...]      # e.g. scripts/sanitize.sh -R tst_generator
#
# JOBS sets the build's and the suites' parallelism (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
sanitizers="-fsanitize=address,undefined"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOLVANE_BUILD_BENCH=ON \
    -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build build-asan -j "$jobs"
scripts/start-firebird-server.sh || echo "Server-mode tests will be skipped"

# Qt and the Firebird client and engine are not instrumented. The leaks the Firebird client
# leaves at the end of a process are not reported (sanitize-leaks.supp says which); every other
# check stops the process at the first fault.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitize-leaks.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:${UBSAN_OPTIONS:-}"
export QT_QPA_PLATFORM=offscreen
cd build-asan
ctest --output-on-failure -j "$jobs" "$@"
