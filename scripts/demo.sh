#!/usr/bin/env bash
# Installs what is needed, builds, creates the demo year (a fictional municipality on
# embedded Firebird, local mode) under demo/, and starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build/bin/colvane-demo "$PWD/demo"
cd demo/bin
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: starting the program under Xvfb"
    exec xvfb-run -a ./Colvane "$@"
fi
exec ./Colvane "$@"
