#!/usr/bin/env bash
# Times whole runs over generated years. For each scale N the year is built once by
# colvane-bigyear into a cache folder and reused while the generator's sources are the same;
# then the budget run "00", the bimesters "02" and "06" and the rendering of accounts "07" over
# the whole year are timed with colvane-run, one run per process (so that the peak memory is
# the run's), each run followed by the replay of the same run's statements (the floor: the
# very statements the run sends, entity filter included, every row fetched, nothing else),
# RUNS pairs each.
#
#   scripts/bench-runs.sh 1 10
#   RUNS=5 REFS="02" scripts/bench-runs.sh 0.5
#   FILES=1 scripts/bench-runs.sh 10        # also the files that take most of each run
#
# Environment: BUILD (default build), RUNS (default 3), REFS (default "00 02 06 07"),
# COLVANE_BENCH_CACHE (the years, default $BUILD/bench-years), TIMEOUT (seconds a run may
# take, default 1800: a run stopped shows as "stopped"), FILES (1: per-file times).
#
# Columns: the scale, the reference, the run's median seconds with its min-max, the replay's
# median, the ratio run/replay of each pair as the median of the pairs with their min-max,
# the run's peak memory (median of the maximum resident set of its process, /usr/bin/time
# -v). Seconds are colvane-run's own: from the start of the run (or of the replay) to its
# end, without the process's start-up and connection. A run and its replay are taken one
# right after the other, so that a pair's ratio holds while the machine's speed drifts; the
# spread of the ratios is the noise as measured.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${BUILD:-build}" && pwd)
runs=${RUNS:-3}
refs=${REFS:-00 02 06 07}
cache=${COLVANE_BENCH_CACHE:-$build/bench-years}
limit=${TIMEOUT:-1800}
files=${FILES:-0}
if [ $# -lt 1 ]; then
    echo "usage: scripts/bench-runs.sh <N>...   (see the head of the script)" >&2
    exit 2
fi
if [ ! -x /usr/bin/time ]; then
    echo "/usr/bin/time is missing: apt-get install time" >&2
    exit 2
fi
for tool in colvane-bigyear colvane-run; do
    if [ ! -x "$build/bin/$tool" ]; then
        echo "$build/bin/$tool is missing: run scripts/build.sh" >&2
        exit 2
    fi
done
if [ "$(id -u)" -ne 0 ] && [ -z "${FIREBIRD_LOCK:-}" ]; then
    export FIREBIRD_LOCK="${XDG_RUNTIME_DIR:-/tmp}/colvane-fblock-$(id -u)"
    mkdir -p "$FIREBIRD_LOCK"
fi
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
# A cached year is rebuilt when what makes it changes.
stamp=$(cat bench/BigYear*.cpp bench/BigYear*.h bench/Random.h bench/FbBulk.* schema/year/*.sql \
    schema/events/*.sql schema/demo/files/* | sha256sum | cut -c1-16)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

year() {
    local n=$1 dir="$cache/N$1"
    if [ "$(cat "$dir/.stamp" 2>/dev/null)" = "$stamp" ]; then
        return 0
    fi
    rm -rf "$dir"
    echo "N=$n: building the year in $dir" >&2
    if ! "$build/bin/colvane-bigyear" "$dir" "$n" >"$work/bigyear.txt" 2>&1; then
        cat "$work/bigyear.txt" >&2
        exit 1
    fi
    grep '^N=' "$work/bigyear.txt" >&2
    # The first start of a year imports the reference tables: once here, in no timed run.
    "$build/bin/colvane-run" "$dir/bin" "$work/prime" 00 >/dev/null 2>&1 || true
    echo "$stamp" >"$dir/.stamp"
}

# One timed process; prints "<seconds> <peak KB>", "stopped" or "failed" (its output kept).
measure() {
    local dir=$1 ref=$2 mode=$3
    local options=()
    [ "$mode" = replay ] && options+=(--replay)
    [ "$files" = 1 ] && options+=(--files)
    rm -rf "$work/out"
    local status=0
    timeout -k 30 "$limit" /usr/bin/time -v -o "$work/time.txt" "$build/bin/colvane-run" "${options[@]}" "$dir/bin" \
        "$work/out" "$ref" >"$work/$mode.txt" 2>"$work/$mode.err" || status=$?
    if [ "$status" -eq 124 ]; then
        echo stopped
    elif [ "$status" -ne 0 ] || ! grep -q "^$ref	" "$work/$mode.txt"; then
        echo failed
    else
        if grep -q -e 'Atenção' -e 'Interrompida' -e 'Confirmação' "$work/$mode.err"; then
            echo "N=$n $ref $mode: the run asked or stopped:" >&2
            grep -e 'Atenção' -e 'Interrompida' -e 'Confirmação' "$work/$mode.err" >&2
        fi
        awk -F'\t' -v r="$ref" '$1 == r { sub(/ s$/, "", $2); printf "%s ", $2 }' "$work/$mode.txt"
        awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt"
    fi
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2];
        else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '%-6s %-4s %9s %17s %9s %7s %13s %8s\n' N ref "run s" "(min-max)" "replay s" ratio "(min-max)" "peak MB"
for n in "$@"; do
    year "$n"
    dir="$cache/N$n"
    for ref in $refs; do
        : >"$work/run.times"
        : >"$work/replay.times"
        : >"$work/run.peaks"
        outcome=""
        for ((i = 1; i <= runs; i++)); do
            for mode in run replay; do
                result=$(measure "$dir" "$ref" "$mode")
                case $result in
                stopped | failed)
                    outcome=$result
                    if [ "$result" = failed ]; then
                        echo "N=$n $ref $mode failed:" >&2
                        grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR "$work/$mode.err" | tail -20 >&2
                    fi
                    break 2
                    ;;
                esac
                echo "${result%% *}" >>"$work/$mode.times"
                [ "$mode" = run ] && echo "${result##* }" >>"$work/run.peaks"
                if [ "$files" = 1 ]; then
                    grep '^  ' "$work/$mode.txt" | sed 's/^  //' >"$work/$mode.files"
                fi
            done
        done
        if [ -n "$outcome" ]; then
            label=$outcome
            [ "$outcome" = stopped ] && label="stopped after ${limit} s"
            printf '%-6s %-4s %s\n' "$n" "$ref" "$label"
            continue
        fi
        run=$(median <"$work/run.times")
        replay=$(median <"$work/replay.times")
        spread="($(sort -n "$work/run.times" | head -1)-$(sort -n "$work/run.times" | tail -1))"
        # Each pair's ratio: the run over the replay taken right after it.
        paste "$work/run.times" "$work/replay.times" |
            awk '{ if ($2 > 0) printf "%.3f\n", $1 / $2 }' >"$work/ratios"
        ratio=$(median <"$work/ratios" | awk '{ printf "%.2f", $1 }')
        ratios="($(sort -n "$work/ratios" | head -1 | awk '{ printf "%.2f", $1 }')-$(sort -n "$work/ratios" |
            tail -1 | awk '{ printf "%.2f", $1 }'))"
        peak=$(median <"$work/run.peaks" | awk '{ printf "%.0f", $1 / 1024 }')
        printf '%-6s %-4s %9s %17s %9s %7s %13s %8s\n' "$n" "$ref" "$run" "$spread" "$replay" "$ratio" \
            "$ratios" "$peak"
        if [ "$files" = 1 ]; then
            # The last run's slowest files beside their replay.
            awk -F'\t' 'NR == FNR { replay[$2] = $1; next } { printf "         %8.3f  %8s  %s\n", $1,
                ($2 in replay) ? sprintf("%.3f", replay[$2]) : "", $2 }' "$work/replay.files" "$work/run.files" |
                sort -rn | head -12
        fi
    done
done
