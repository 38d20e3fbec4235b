#!/usr/bin/env bash
# Configures and builds into build/: the program, the tests and the benchmarks, or only
# the targets named (scripts/build.sh Colvane colvane-demo).
#
#   scripts/build.sh [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOLVANE_BUILD_BENCH=ON >/dev/null
if [ "$#" -gt 0 ]; then
    cmake --build build --target "$@"
else
    cmake --build build
fi
