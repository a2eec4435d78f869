/*
 * Covers the main window during database work in one of two ways: with an empty caption the window
 * is disabled and dimmed here, otherwise a TfCmdDlg progress dialog is shown under a
 * TLongWorkScope. The progress calls reach only the dialog and do nothing in the dimming mode.
 */
#include "TDbWorkScope.h"

#include "core/widgets/DimmingLayer.h"
#include "core/widgets/TLongWorkScope.h"
#include "core/widgets/TfCmdDlg.h"

#include <QWidget>

TDbWorkScope::TDbWorkScope(QWidget* mainWindow, const QString& caption)
    : FMainWindow(mainWindow)
{
    if (caption.isEmpty()) {
        if (FMainWindow) {
            // The earlier state is kept so that a nested scope, finding the window already
            // disabled, leaves it disabled when it ends.
            FWasEnabled = FMainWindow->isEnabled();
            FMainWindow->setEnabled(false);
            FLayer = ShowDimmingLayer(FMainWindow);
        }
        return;
    }
    FDialog = std::make_unique<TfCmdDlg>(mainWindow);
    FDialog->setWindowTitle(caption);
    FDialog->SetInfoText(QString());
    FDialog->SetProgressRange(0, 100);
    FDialog->SetProgress(0);
    FDialog->SetLogVisible(false);
    FScope = std::make_unique<TLongWorkScope>(mainWindow, *FDialog);
}

TDbWorkScope::~TDbWorkScope()
{
    // Only the dimming mode changed the window's enabled state here, so only it restores it;
    // scope, dialog and layer are released first.
    const bool dimmedHere = !FScope;
    FScope.reset();
    FDialog.reset();
    delete FLayer;
    if (FMainWindow && dimmedHere)
        FMainWindow->setEnabled(FWasEnabled);
}

void TDbWorkScope::SetInfoText(const QString& text)
{
    if (FDialog)
        FDialog->SetInfoText(text);
}

void TDbWorkScope::SetProgressRange(int minimum, int maximum)
{
    if (FDialog)
        FDialog->SetProgressRange(minimum, maximum);
}

void TDbWorkScope::SetProgress(int value)
{
    if (FDialog)
        FDialog->SetProgress(value);
}

int TDbWorkScope::Progress() const
{
    return FDialog ? FDialog->Progress() : 0;
}

void TDbWorkScope::SetLogVisible(bool visible)
{
    if (FDialog)
        FDialog->SetLogVisible(visible);
}

void TDbWorkScope::SetLogText(const QString& text)
{
    if (FDialog)
        FDialog->SetLogText(text);
}

void TDbWorkScope::AppendLog(const QString& text)
{
    if (FDialog)
        FDialog->AppendLog(text);
}

void TDbWorkScope::KeepResponsive()
{
    TLongWorkScope::KeepResponsive();
}
