// The second station of the lock race: synchronises the program folder named
// by SKARVO_HOME with the main folder named in its settings, answering every
// question Yes, and exits with the outcome's number.
#include "SyncStation.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 100;
    TSyncStation station(QString::fromLocal8Bit(argv[1]));
    // Newer than the main copy and than the parent station.
    for (int run = 0; run < 5; ++run)
        station.AddMeasurement(QStringLiteral("dítě %1").arg(run));
    // Both stations start together: wait for the parent's go.
    while (!QFile::exists(QString::fromLocal8Bit(argv[1]) + QStringLiteral("go")))
        QThread::msleep(5);
    const TSyncOutcome outcome = station.Synchronize(true);
    std::printf("%d\n", static_cast<int>(outcome));
    return static_cast<int>(outcome);
}
