/*
 * Declares the main window's implementation of IDbUserInterface, built from a parent widget and
 * two callbacks.
 */
#pragma once

#include "database/IDbUserInterface.h"

#include <functional>

class QWidget;

// The database operations' questions, messages and progress as the main
// window shows them.
class TDbUserInterface final : public IDbUserInterface
{
public:
    TDbUserInterface(
        QWidget* mainWindow, std::function<bool()> measurementInProgress, std::function<void()> endProgram);

    bool AskYesNo(const QString& caption, const QString& text, bool yesIsDefault) override;
    void ShowMessage(TMsgDlgType type, const QString& text) override;
    std::unique_ptr<IWorkProgress> BeginWork(const QString& caption) override;
    bool MeasurementInProgress() override;
    void EndProgram() override;

private:
    // Parent of the dialogs and work scopes; the object does not delete it.
    QWidget* FMainWindow;
    // Both callbacks are called without a check, so each must hold a target.
    std::function<bool()> FMeasurementInProgress;
    std::function<void()> FEndProgram;
};
