#!/usr/bin/env bash
# Installs what is needed, builds, starts the Firebird server for the server-mode
# tests, and runs every test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
scripts/start-firebird-server.sh || echo "Server-mode tests will be skipped"
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j "$(nproc)"
