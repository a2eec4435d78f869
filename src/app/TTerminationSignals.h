#pragma once

#include <QObject>
#include <csignal>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a logout, "kill", Ctrl+C in a terminal) as a
// request to close the program in order. The handler only writes the signal
// number into a pipe; the event loop reads it and emits Requested, so no Qt
// code runs inside the handler. The handlers replace those the database
// engine installs when it starts (it would take the signals for itself), so
// the object is created after the first connection; the previous handlers
// come back when it goes away. One object at a time.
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
