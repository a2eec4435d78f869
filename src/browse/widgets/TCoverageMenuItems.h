#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class ICoverageMap;
class QAction;
class QMenu;
class TDbConnection;

// "Zobraz pokrytí na mapě" and "Skrýt pokrytí" of a list of stored devices:
// every observation of the focused device's row (its own measurement) as a
// trail on the map, and the trail gone again. Both stay hidden while no map
// is given.
class TCoverageMenuItems : public QObject
{
    Q_OBJECT

public:
    struct TDevice
    {
        int64_t MacDbId = -1;
        QString Mac;
        QString RadioName;
    };
    using TFocusedDevice = std::function<std::optional<TDevice>()>;

    TCoverageMenuItems(QMenu& menu, TDbConnection& connection, TFocusedDevice focused);

    void SetMap(ICoverageMap* map);
    ICoverageMap* Map() const { return FMap; }

    QAction* mniZobrazPokryti;
    QAction* mniSkrytPokryti;

private:
    void ShowCoverage();
    void UpdateItems();

    TDbConnection& FConnection;
    TFocusedDevice FFocused;
    ICoverageMap* FMap = nullptr;
};
