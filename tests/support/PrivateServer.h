#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport
{

// A Firebird server of the test's own, which the test may stop and start as a server
// restart would: its own port on 127.0.0.1, its own configuration, lock folder and copy of
// the security database (with the suite's user), so that the shared server the other tests
// use is never touched. The server binary and its libraries are those of the installed
// server package. When it cannot start (no package, no security database to copy),
// whyNot() says so for QSKIP. Stopped with the object.
class PrivateServer
{
public:
    PrivateServer();
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    bool ready() const { return m_ready; }
    QString whyNot() const { return m_whyNot; }
    // "127.0.0.1/<port>", as the suite's settings name a server.
    QString host() const;

    // Starts the server and waits until it takes connections; false when it does not.
    bool start();
    // Stops the server (its attachments are then lost) and waits until it is gone.
    void stop();
    bool running() const { return m_process.state() != QProcess::NotRunning; }

private:
    bool prepare();
    bool listening() const;

    QTemporaryDir m_root;
    QProcess m_process;
    int m_port = 0;
    bool m_ready = false;
    QString m_whyNot;
};

} // namespace testsupport
