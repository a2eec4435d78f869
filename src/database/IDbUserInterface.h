#pragma once

#include "core/MsgDlgTypes.h"
#include "database/IWorkProgress.h"

#include <QString>
#include <memory>

// What the database operations need from the user interface. The program
// uses TDbDialogs (message boxes, the dimming layer, TfCmdDlg); tests answer
// in code.
class IDbUserInterface
{
public:
    virtual ~IDbUserInterface() = default;

    // A Yes/No question box; true for Yes.
    virtual bool AskYesNo(const QString& caption, const QString& text, bool yesIsDefault) = 0;
    // A box of that kind with an OK button.
    virtual void ShowMessage(TMsgDlgType type, const QString& text) = 0;
    // Long modal work: while the object lives the main window is disabled and
    // dimmed and, for a non-empty caption, a progress dialog with that
    // caption is shown (its label empty, progress 0 of 100, log hidden).
    virtual std::unique_ptr<IWorkProgress> BeginWork(const QString& caption) = 0;
    // A scan or snooper run is going on.
    virtual bool MeasurementInProgress() = 0;
    // The database cannot be opened again: the program ends.
    virtual void EndProgram() = 0;
};
