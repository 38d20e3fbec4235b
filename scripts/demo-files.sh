#!/usr/bin/env bash
# Writes the court files of the demo year for a fixed set of runs with the build in
# <build-dir> into <output-folder>, so that two builds can be compared byte for byte:
#
#   scripts/demo-files.sh build /tmp/before
#   scripts/demo-files.sh build /tmp/after && diff -r /tmp/before /tmp/after
#
# With a third argument, the runs are made on a copy of that suite installation (a folder
# with bin/KOVA.INI and KOVA_8/, e.g. one made by colvane-bigyear) instead of the demo.
#
# Runs: the budget, every bimester, the rendering of accounts over the year, and the first
# bimester of the two other entities and of every entity at once (code 0 is not offered,
# so entity 2 and 3 stand for the per-entity filter). The findings log of each run is kept
# beside its files as "LOG_RARIZ.XML".
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
out=${2:?output folder}
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
demo=$(mktemp -d)
trap 'rm -rf "$demo"' EXIT
if [ -n "${3:-}" ]; then
    # The settings name the installation's folders: the copy's settings name the copy's.
    source=$(cd "$3" && pwd)
    cp -a "$source" "$demo/demo"
    sed -i "s#$source/#$demo/demo/#g" "$demo/demo/bin/KOVA.INI"
else
    "$build/bin/colvane-demo" "$demo/demo" >/dev/null
fi
export FIREBIRD_LOCK=${FIREBIRD_LOCK:-/tmp/colvane-fblock-$(id -u)}
mkdir -p "$FIREBIRD_LOCK"
run() {
    local name=$1
    shift
    "$build/bin/colvane-run" "$demo/demo/bin" "$out/$name" "$@" >/dev/null 2>"$out/$name.boxes" || {
        cat "$out/$name.boxes" >&2
        exit 1
    }
    grep -v -e 'propagateSizeHints' -e XDG_RUNTIME_DIR "$out/$name.boxes" >"$out/$name.boxes.tmp" || true
    mv "$out/$name.boxes.tmp" "$out/$name.boxes"
    [ -f "$demo/demo/bin/LOG_RARIZ.XML" ] && cp "$demo/demo/bin/LOG_RARIZ.XML" "$out/$name/LOG_RARIZ.XML"
    return 0
}
run budget 00
for b in 01 02 03 04 05 06; do run "bim$b" "$b"; done
run accounts 07:1:01/01/2024:31/12/2024
run bim01-entity2 01:2
run bim01-entity3 01:3
# The remittance header carries the day of generation.
sed -i -E 's#[0-9]{2}/[0-9]{2}/[0-9]{4}#{DATE}#g' "$out"/*/*/InfoRemessa.xml
echo "$out: $(find "$out" -name '*.xml' | wc -l) court files"
