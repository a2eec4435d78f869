/*
 * Appends a separator and two actions to a given menu and keeps them in step with an optional
 * coverage map and a callback that names the focused device. SetMap shows or hides both actions.
 * UpdateItems runs on SetMap and each time the menu is about to show: it enables showing only when
 * there is a map and a focused device, and hiding only while the map reports coverage shown.
 * ShowCoverage reads the device's stored bearings in a read unit of work and draws them only when
 * that read succeeded.
 */
#include "browse/widgets/TCoverageMenuItems.h"

#include "browse/DeviceCoverage.h"
#include "core/Translation.h"
#include "database/DbWork.h"
#include "database/TDbConnection.h"
#include "database/widgets/RunReported.h"
#include "locate/TStoredBearings.h"

#include <QAction>
#include <QMenu>

TCoverageMenuItems::TCoverageMenuItems(QMenu& menu, TDbConnection& connection, TFocusedDevice focused)
    : QObject(&menu)
    , mniZobrazPokryti(new QAction(TrText(QString::fromUtf8("Zobraz pokrytí na mapě")), &menu))
    , mniSkrytPokryti(new QAction(TrText(QString::fromUtf8("Skrýt pokrytí")), &menu))
    , FConnection(connection)
    , FFocused(std::move(focused))
{
    mniZobrazPokryti->setObjectName(QStringLiteral("mniZobrazPokryti"));
    mniSkrytPokryti->setObjectName(QStringLiteral("mniSkrytPokryti"));
    menu.addSeparator();
    menu.addAction(mniZobrazPokryti);
    menu.addAction(mniSkrytPokryti);
    connect(mniZobrazPokryti, &QAction::triggered, this, &TCoverageMenuItems::ShowCoverage);
    connect(mniSkrytPokryti, &QAction::triggered, this, [this] {
        if (FMap)
            FMap->HideCoverage();
    });
    connect(&menu, &QMenu::aboutToShow, this, &TCoverageMenuItems::UpdateItems);
    // Hides both actions until a map is given, and sets their enabled state once.
    SetMap(nullptr);
}

void TCoverageMenuItems::SetMap(ICoverageMap* map)
{
    FMap = map;
    mniZobrazPokryti->setVisible(map != nullptr);
    mniSkrytPokryti->setVisible(map != nullptr);
    UpdateItems();
}

void TCoverageMenuItems::UpdateItems()
{
    mniZobrazPokryti->setEnabled(FMap && FFocused());
    mniSkrytPokryti->setEnabled(FMap && FMap->CoverageShown());
}

void TCoverageMenuItems::ShowCoverage()
{
    const std::optional<TDevice> device = FFocused();
    if (!FMap || !device)
        return;
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    std::vector<TBearingObservation> observations;
    // RunReported shows any read error. On failure nothing is drawn and the map keeps whatever it
    // showed before.
    const bool read = RunReported([&] {
        ReadWork(transaction, [&] {
            observations = TStoredBearings(transaction).OfDevice(device->MacDbId);
            return true;
        });
    });
    if (read)
        FMap->ShowCoverage(CoverageCaption(device->Mac, device->RadioName), CoverageDots(observations));
}
