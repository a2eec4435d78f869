#pragma once

#include <QPointer>

class QWidget;
class TfCmdDlg;

// Long modal work on the UI thread: while the scope lives the main window is
// disabled and dimmed, and the progress dialog is shown with Pracuji set.
// The work calls KeepResponsive() between its steps so that windows repaint.
// Scopes nest: the main window is enabled again only when the outermost one
// ends.
class TLongWorkScope
{
public:
    TLongWorkScope(QWidget* mainWindow, TfCmdDlg& dialog);
    ~TLongWorkScope();
    TLongWorkScope(const TLongWorkScope&) = delete;
    TLongWorkScope& operator=(const TLongWorkScope&) = delete;

    // Processes pending window events.
    static void KeepResponsive();

private:
    QPointer<QWidget> FMainWindow;
    TfCmdDlg& FDialog;
    QPointer<QWidget> FLayer;
    bool FWasEnabled = true;
};
