/*
 * Builds the "Seznamy" menu with two items, each opening a modal list window over the main window,
 * using the shared database connection and settings. The vendor list is built under a wait cursor
 * and a database work scope that both end before the window runs.
 */
#include "TListCommands.h"

#include "TDbWorkScope.h"
#include "browse/widgets/TfSezVyrobcu.h"
#include "browse/widgets/TfSezpro.h"
#include "core/TWaitCursor.h"
#include "core/Translation.h"

#include <QMenu>
#include <QMenuBar>
#include <memory>

TListCommands::TListCommands(TDbConnection& connection, TNastaveni& settings, QWidget* mainWindow)
    : QObject(mainWindow)
    , FConnection(connection)
    , FSettings(settings)
    , FMainWindow(mainWindow)
{
}

void TListCommands::AddMenu(QMenuBar* menuBar)
{
    QMenu* lists = menuBar->addMenu(TrText(QStringLiteral("Seznamy")));
    lists->setObjectName(QStringLiteral("mniSeznamy"));
    QAction* operators = lists->addAction(TrText(QStringLiteral("Seznam provozovatelů a prohřešků")));
    operators->setObjectName(QStringLiteral("mniSeznamProvozovatelu"));
    connect(operators, &QAction::triggered, this, &TListCommands::ShowOperators);
    QAction* vendors = lists->addAction(TrText(QStringLiteral("Seznam výrobců")));
    vendors->setObjectName(QStringLiteral("mniSeznamVyrobcu"));
    connect(vendors, &QAction::triggered, this, &TListCommands::ShowVendors);
}

void TListCommands::ShowOperators()
{
    // The window lives on the stack: exec blocks until the user closes it, and the window is
    // destroyed when the method returns.
    TfSezpro operators(FConnection, FSettings, -1, FMainWindow);
    operators.exec();
}

void TListCommands::ShowVendors()
{
    // Reading the vendor table may take a while: the window is dimmed meanwhile.
    std::unique_ptr<TfSezVyrobcu> vendors;
    {
        // The inner block ends the cursor and the scope once construction finishes, so the
        // dialog's own run is not shown as busy.
        const TWaitCursor cursor;
        const TDbWorkScope loading(FMainWindow, QString());
        vendors = std::make_unique<TfSezVyrobcu>(FConnection, FSettings, FMainWindow);
    }
    vendors->exec();
}
