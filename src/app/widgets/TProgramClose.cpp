#include "TProgramClose.h"

#include "TMainDbSync.h"
#include "TRunCoordinator.h"
#include "TfUkoncovani.h"
#include "core/QuietErrorLog.h"
#include "core/TWaitCursor.h"
#include "core/Translation.h"
#include "core/widgets/DimmingLayer.h"
#include "core/widgets/MessageDialogs.h"
#include "recording/TRecording.h"
#include "recording/TStatusTimer.h"
#include "recording/TWorkerSupervisor.h"
#include "session/TSession.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <memory>

TProgramClose::TProgramClose(TRecording& recording, TRunCoordinator& runs, TMainDbSync& sync,
    TSession& session, std::function<void()> saveSettings, QWidget* mainWindow)
    : QObject(mainWindow)
    , FRecording(recording)
    , FRuns(runs)
    , FSync(sync)
    , FSession(session)
    , FSaveSettings(std::move(saveSettings))
    , FMainWindow(mainWindow)
{
}

bool TProgramClose::MayClose()
{
    if (!FClosed && Shutdown())
        FClosed = true;
    return FClosed;
}

void TProgramClose::EndProgram()
{
    FClosed = true;
    FMainWindow->close();
    QCoreApplication::exit(1);
}

void TProgramClose::CloseOnSignal()
{
    if (FClosed)
        return;
    FNoQuestions = true;
    FSignalledAtStart = FSignalledAtStart || FStarting;
    // A question waits for the user: it is answered "no"; long work (the
    // window disabled) is let finish. Then the shutdown runs.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
    // While starting, later questions are answered "no" as well; the
    // constructor then ends the program.
    if (FStarting || !FMainWindow->isEnabled() || QApplication::activeModalWidget()) {
        QTimer::singleShot(100, this, &TProgramClose::CloseOnSignal);
        return;
    }
    FMainWindow->close();
    QCoreApplication::exit(0);
}

bool TProgramClose::Shutdown()
{
    if (FClosing)
        return false;
    FClosing = true;
    TStatusTimer& timer = FRecording.StatusTimer();
    {
        const TWaitCursor cursor;
        timer.DisableTimer();
    }
    QPointer<QWidget> layer = ShowDimmingLayer(FMainWindow);
    auto closing = std::make_unique<TfUkoncovani>(FMainWindow);
    FMainWindow->setEnabled(false);
    const auto keepRunning = [&] {
        FClosing = false;
        closing.reset();
        delete layer;
        FMainWindow->setEnabled(true);
        timer.EnableTimer();
    };
    try {
        if (!FNoQuestions && (FRuns.RunActive() || FRecording.Supervisor().MeasurementInProgress())) {
            const QString question
                = (FRuns.RunWaitsToBeSaved() ? RunWaitingText()
                                             : TrText(QStringLiteral("Právě probíhá měření!")))
                + QStringLiteral("\r") + TrText(QStringLiteral("Opravdu chceš program ukončit?"));
            if (!ConfirmAction(question, TrText(QStringLiteral("Ukončování programu")))) {
                keepRunning();
                return false;
            }
        }
        FRecording.Supervisor().DestroyWorkers();
        FSaveSettings();
    } catch (const std::exception& error) {
        // The window stays usable; the user may try again.
        keepRunning();
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
        ShowErrorBox(QString::fromUtf8(error.what()));
        return false;
    }
    // Synchronised only once the workers are gone: the synchronisation lets
    // events through while it copies, backs up and restores, and a scanner
    // still handing over scan cycles would write into the database being
    // copied or replaced. After the question, so that a close the user takes
    // back has not synchronised.
    if (!FNoQuestions)
        FSync.AtClose();
    FSession.DisconnectQuietly();
    closing.reset();
    delete layer;
    return true;
}

QString TProgramClose::RunWaitingText()
{
    return TrText(QStringLiteral("Měření čeká na uložení, databáze je nedostupná!")) + QStringLiteral("\r")
        + TrText(QStringLiteral("Co databáze z měření dostala, nabídne příští spuštění programu k uložení; "
                                "zbytek měření bude ztracen."));
}
