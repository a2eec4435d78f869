#pragma once

#include <QString>

// The progress dialog of long database work, as the work drives it: the
// backup dialog (TfCmdDlg) or the saving dialog ("Ukládání dat...").
// Windows without a log ignore the log calls.
class IWorkProgress
{
public:
    virtual ~IWorkProgress() = default;
    virtual void SetInfoText(const QString& text) = 0;
    virtual void SetProgressRange(int minimum, int maximum) = 0;
    virtual void SetProgress(int value) = 0;
    virtual int Progress() const = 0;
    virtual void SetLogVisible(bool visible) = 0;
    virtual void SetLogText(const QString& text) = 0;
    virtual void AppendLog(const QString& text) = 0;
    // Lets waiting window events run so that the dialog repaints.
    virtual void KeepResponsive() = 0;
};
