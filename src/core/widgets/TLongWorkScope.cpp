/*
 * Guard object that disables and dims the main window and shows the dialog in its working state.
 * The destructor undoes these steps in reverse order.
 */
#include "TLongWorkScope.h"

#include "DimmingLayer.h"
#include "TfCmdDlg.h"

#include <QCoreApplication>
#include <QWidget>

TLongWorkScope::TLongWorkScope(QWidget* mainWindow, TfCmdDlg& dialog)
    : FMainWindow(mainWindow)
    , FDialog(dialog)
{
    if (FMainWindow) {
        // Keeping the earlier state lets an inner scope restore "disabled", which leaves
        // re-enabling to the outer scope.
        FWasEnabled = FMainWindow->isEnabled();
        FMainWindow->setEnabled(false);
        FLayer = ShowDimmingLayer(FMainWindow);
        // A dialog owned by the main window would be disabled with it.
        FDialog.setEnabled(true);
    }
    FDialog.SetPracuji(true);
    FDialog.show();
    FDialog.raise();
    KeepResponsive();
}

TLongWorkScope::~TLongWorkScope()
{
    FDialog.SetPracuji(false);
    FDialog.hide();
    // The layer is a child of the window. If the window is already gone, QPointer is null and the
    // delete does nothing.
    delete FLayer;
    if (FMainWindow)
        FMainWindow->setEnabled(FWasEnabled);
}

void TLongWorkScope::KeepResponsive()
{
    QCoreApplication::processEvents();
}
