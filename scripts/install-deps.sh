#!/usr/bin/env bash
# Installs the Debian packages the module builds, runs and is tested with.
set -euo pipefail
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
# The server package asks for the SYSDBA password unless it is preseeded.
echo "firebird3.0-server shared/firebird/sysdba_password/first_install password masterkey" | $SUDO debconf-set-selections
echo "firebird3.0-server shared/firebird/sysdba_password/new_password password masterkey" | $SUDO debconf-set-selections
need=()
# qt6-translations-l10n: Qt's own buttons and dialogs in Portuguese; tango-icon-theme: the
# pictures of the buttons.
for p in qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase libfbclient2 firebird-dev firebird3.0-server-core \
         firebird3.0-utils firebird3.0-server xvfb xauth fonts-dejavu-core poppler-utils cmake ninja-build g++ \
         libbenchmark-dev qt6-translations-l10n tango-icon-theme; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
