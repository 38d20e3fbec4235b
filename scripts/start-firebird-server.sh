#!/usr/bin/env bash
# Starts the Firebird 3 server on 127.0.0.1:3050 with the suite's database user
# ZWYFHAI3 (password ravu), for the tests that open the year database through a server.
# Without systemd the guardian is started by hand, as the user firebird.
set -uo pipefail
if (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
    echo "Firebird server already listening on 127.0.0.1:3050"
    exit 0
fi
[ -x /usr/sbin/fbguard ] || { echo "firebird3.0-server is not installed"; exit 1; }
SEC=/var/lib/firebird/3.0/system/security3.fdb
CONF=/etc/firebird/3.0/firebird.conf
grep -q '^RemoteBindAddress *= *127.0.0.1' "$CONF" || echo "RemoteBindAddress = 127.0.0.1" >> "$CONF"
# The user is created in the security database while the server is stopped (embedded access).
echo "CREATE OR ALTER USER ZWYFHAI3 PASSWORD 'ravu'; COMMIT;" | isql-fb -q -user SYSDBA "$SEC" >/dev/null 2>&1 || true
chown -R firebird:firebird /var/lib/firebird/3.0/system 2>/dev/null || true
mkdir -p /tmp/firebird && chown -R firebird:firebird /tmp/firebird
su -s /bin/sh firebird -c "/usr/sbin/fbguard -daemon -forever" || true
for _ in $(seq 1 50); do
    if (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
        echo "Firebird server started on 127.0.0.1:3050"
        exit 0
    fi
    sleep 0.2
done
echo "Firebird server did not start"
exit 1
