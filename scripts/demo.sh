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

# The program's private runtime folder; a root shell often has none, and the toolkit then
# warns at every start.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="/tmp/runtime-$(id -u)"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR" 2>/dev/null || true
fi

# The embedded engine keeps its lock files in a folder of the user's own, root included:
# /tmp/firebird belongs to the local server of scripts/test.sh, and lock files that the
# demo left there would stand in the server's way (and the server's in the demo's).
if [ -z "${FIREBIRD_LOCK:-}" ]; then
    export FIREBIRD_LOCK="$XDG_RUNTIME_DIR/colvane-fblock-$(id -u)"
fi
mkdir -p "$FIREBIRD_LOCK"

# The program and the demo builder are brought up to date every time (nothing is done
# when they already are); the tests and the benchmarks are built with scripts/test.sh.
# The demo's data are replaced only when there is no demo or when asked.
scripts/install-deps.sh
scripts/build.sh Colvane colvane-demo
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
