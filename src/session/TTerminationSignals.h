#pragma once

#include <QObject>
#include <csignal>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a logout, "kill", Ctrl+C in a terminal) as a
// request to close the program in order. The handler only writes the signal
// number into a pipe; the event loop reads it and emits Requested, so no Qt
// code runs inside the handler. The database client keeps handlers that were
// in place before its first connection (see TFbClient), so the object may be
// made before the program connects; the previous handlers come back when it
// goes away. One object at a time.
class TTerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TTerminationSignals(QObject* parent = nullptr);
    ~TTerminationSignals() override;
    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

signals:
    void Requested(int signalNumber);

private:
    void ReadPipe();

    QSocketNotifier* FNotifier = nullptr;
    struct sigaction FPrevious[3] {};
};
