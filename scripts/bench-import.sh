#!/usr/bin/env bash
# Times the first start's import of the court's reference files at sizes (rows in the three
# files together): for each size an installation of year 2024 without links is built by
# colvane-import, then its import runs in a process of its own (so that the peak memory is
# the import's), RUNS times, each time on the year as it was before its first start.
#
#   scripts/bench-import.sh                    # 14,364, 143,640 and 1,436,400 rows
#   RUNS=3 scripts/bench-import.sh 14364 143640
#
# Environment: BUILD (default build), RUNS (default 1), COLVANE_BENCH_CACHE (the
# installations, default $BUILD/bench-imports).
#
# Columns: the rows of the three files, the import's seconds (from the wait window to the
# end, without the process's start-up and connection), the peak memory of the process
# (maximum resident set, getrusage), the size of the files on disk, the links imported.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${BUILD:-build}" && pwd)
runs=${RUNS:-1}
cache=${COLVANE_BENCH_CACHE:-$build/bench-imports}
export FIREBIRD_LOCK=${FIREBIRD_LOCK:-/tmp/fblock-$(id -un)}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
mkdir -p "$FIREBIRD_LOCK" "$cache"
[ $# -gt 0 ] || set -- 14364 143640 1436400
printf 'rows\tseconds\tpeak\tfiles\tlinks\n'
for rows in "$@"; do
    folder="$cache/$rows"
    "$build/bin/colvane-import" make "$folder" "$rows"
    for _ in $(seq "$runs"); do
        "$build/bin/colvane-import" run "$folder" 2>/dev/null
    done
done
