#!/usr/bin/env bash
# Starts the program on the demo year (a fictional municipality on embedded Firebird, local
# mode) installed in demo/. It installs what is needed and builds (quick when nothing
# changed), then starts the demo that is there with the user's edits and the last findings
# log, the program brought up to date. When there is none, or when asked with --rebuild, it
# creates demo/ afresh first.
#
#   scripts/demo.sh [--rebuild] [arguments of the program]
set -euo pipefail
cd "$(dirname "$0")/.."

rebuild=no
if [ "${1:-}" = "--rebuild" ]; then
    rebuild=yes
    shift
fi

# The embedded engine keeps its lock files in a folder of the user's own when not root.
if [ "$(id -u)" -ne 0 ] && [ -z "${FIREBIRD_LOCK:-}" ]; then
    export FIREBIRD_LOCK="${XDG_RUNTIME_DIR:-/tmp}/colvane-fblock-$(id -u)"
    mkdir -p "$FIREBIRD_LOCK"
fi

# The program is brought up to date every time (nothing is done when it already is); the
# demo's data are replaced only when there is no demo or when asked.
scripts/install-deps.sh
scripts/build.sh
if [ "$rebuild" = yes ] || [ ! -x demo/bin/Colvane ]; then
    rm -rf demo
    build/bin/colvane-demo "$PWD/demo"
elif ! cmp -s build/bin/Colvane demo/bin/Colvane; then
    cp build/bin/Colvane demo/bin/Colvane
fi

cd demo/bin
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec ./Colvane "$@"
fi

# Without a display the program runs on a virtual one. The virtual display is started in a
# session of its own, so that Ctrl+C reaches the program and not the display under it.
number_file=$(mktemp)
setsid Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$number_file" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$number_file" ] && break
    sleep 0.1
done
display=":$(tr -d '[:space:]' <"$number_file")"
rm -f "$number_file"
DISPLAY="$display" ./Colvane "$@" &
program=$!
echo "No display: the program runs on the virtual display $display (Xvfb), process $program."
echo "Stop it with Ctrl+C here, or from another terminal with: kill $program"
trap 'kill -TERM "$program" 2>/dev/null || true' INT TERM
status=0
while kill -0 "$program" 2>/dev/null; do
    wait "$program" || status=$?
done
kill "$xvfb" 2>/dev/null || true
exit "$status"
