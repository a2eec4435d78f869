// The program as a child process for the crash, signal and two-station
// tests: it opens the main window on the program folder in SKARVO_HOME,
// starts a scan (confirming the question asked on a server database), waits
// until the live table holds the number of devices given as the argument,
// prints "READY" and scans on until it is killed or told to end.
// With "--at-start-question" it starts the program as the desktop does and
// prints "QUESTION" and the text of the first question start-up asks,
// leaving it unanswered.
#include "TMessageBoxAnswerer.h"
#include "app/widgets/TMeasurementTab.h"
#include "app/widgets/TfHlavni.h"
#include "measurement/ScanDeviceList.h"
#include "recording/TMainDatabase.h"
#include "recording/TWorkerSupervisor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return true;
}

int UntilStartQuestion(QApplication& app)
{
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("QUESTION %s\n", box->text().toUtf8().constData());
            std::fflush(stdout);
            probe.stop();
        }
    });
    probe.start(20);
    TfHlavni window;
    if (window.StartFailed())
        return window.StartExitCode();
    window.show();
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--at-start-question") == 0)
        return UntilStartQuestion(app);
    const int devices = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1;
    TMessageBoxAnswerer boxes;
    boxes.Answer(QString::fromUtf8("Jsi připojen k SERVERU!"), QString::fromUtf8("Ano"));
    TfHlavni window;
    window.show();
    if (!WaitUntil([&] { return window.Supervisor().Scanner().ActualState() == msConnected; }, 20000))
        return 2;
    window.MeasurementTab().btnRunMeasurement->click();
    if (!WaitUntil([&] { return window.LiveTable().Count() >= devices; }, 20000))
        return 3;
    // The cycles seen so far are in the database.
    window.Database().FinishLiveWrites();
    std::printf("READY\n");
    std::fflush(stdout);
    return app.exec();
}
