#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A gpsd of a test's own (Debian's package), listening on a free port of
// 127.0.0.1 only (never -G) and reading one device: a pseudo-terminal the
// test writes NMEA sentences into. Its pid file and control socket stay in a
// temporary folder, so it never meets the machine's own gpsd. Stopped when
// the object goes.
class TPrivateGpsd
{
public:
    // The device is opened by gpsd before it drops its privileges, so a
    // pseudo-terminal of a test run as root is read as well.
    explicit TPrivateGpsd(const QString& device);
    ~TPrivateGpsd();
    TPrivateGpsd(const TPrivateGpsd&) = delete;
    TPrivateGpsd& operator=(const TPrivateGpsd&) = delete;

    // The gpsd program, empty when the package is not installed.
    static QString Program();

    // Starts it and waits until it accepts connections; false when it did
    // not (Why() says why). Again after Kill: the same port.
    bool Start();
    // The process dies at once (SIGKILL), its clients lose their connection.
    void Kill();

    QString Why() const { return FWhy; }
    int Port() const { return FPort; }
    // The GPS setting's form: "127.0.0.1:port".
    QString SetupText() const;

private:
    QString FDevice;
    QTemporaryDir FFolder;
    QProcess FProcess;
    int FPort = 0;
    int FStarts = 0;
    QString FWhy;
};
