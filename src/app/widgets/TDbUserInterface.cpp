/*
 * Answers the database layer's questions, messages and progress with the shared message dialogs
 * and TDbWorkScope; the two callbacks given at construction tell whether a measurement runs and
 * end the program.
 */
#include "TDbUserInterface.h"

#include "TDbWorkScope.h"
#include "core/widgets/MessageDialogs.h"

TDbUserInterface::TDbUserInterface(
    QWidget* mainWindow, std::function<bool()> measurementInProgress, std::function<void()> endProgram)
    : FMainWindow(mainWindow)
    , FMeasurementInProgress(std::move(measurementInProgress))
    , FEndProgram(std::move(endProgram))
{
}

bool TDbUserInterface::AskYesNo(const QString& caption, const QString& text, bool yesIsDefault)
{
    // A No default goes through ConfirmAction with the caption; a Yes default builds its own
    // Yes/No dialog, to which the caption is not passed.
    if (!yesIsDefault)
        return ConfirmAction(text, caption);
    return ShowMessageDialog(text, mtConfirmation, { mbYes, mbNo }, mbYes) == mrYes;
}

void TDbUserInterface::ShowMessage(TMsgDlgType type, const QString& text)
{
    ShowMessageDialog(text, type, { mbOK }, mbOK);
}

std::unique_ptr<IWorkProgress> TDbUserInterface::BeginWork(const QString& caption)
{
    return std::make_unique<TDbWorkScope>(FMainWindow, caption);
}

bool TDbUserInterface::MeasurementInProgress()
{
    return FMeasurementInProgress();
}

void TDbUserInterface::EndProgram()
{
    FEndProgram();
}
