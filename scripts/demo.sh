#!/usr/bin/env bash
# Installs what is needed, builds, creates the demo year (a fictional municipality on
# embedded Firebird, local mode) under demo/, and starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
# The embedded engine keeps its lock files in a folder of the user's own when not root.
if [ "$(id -u)" -ne 0 ] && [ -z "${FIREBIRD_LOCK:-}" ]; then
    export FIREBIRD_LOCK="${XDG_RUNTIME_DIR:-/tmp}/colvane-fblock-$(id -u)"
    mkdir -p "$FIREBIRD_LOCK"
fi
build/bin/colvane-demo "$PWD/demo"
cd demo/bin
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: starting the program under Xvfb"
    exec xvfb-run -a ./Colvane "$@"
fi
exec ./Colvane "$@"
