#pragma once

#include "browse/BandOccupancy.h"
#include "browse/widgets/TfObsazenost.h"

#include <QFutureWatcher>
#include <QObject>
#include <optional>

class QAction;
class QMenu;
class TDbConnection;
class TSimpleOsmMap;

// "Obsazenost pásma..." and "Skrýt obsazenost pásma" of the map's popup: the
// band occupancy grid over the view, computed again for every new view on a
// pool thread with a database connection of its own. One computation runs at
// a time; views passed meanwhile are skipped, and a grid whose view is gone
// by the time it arrives is dropped for the current view's.
class TOccupancyCommand : public QObject
{
    Q_OBJECT

public:
    TOccupancyCommand(QMenu& menu, TSimpleOsmMap& map, TDbConnection& connection, QObject* parent);
    ~TOccupancyCommand() override;

    // A grid is being computed.
    bool Busy() const { return FWatcher.isRunning(); }

    QAction* mniObsazenostPasma;
    QAction* mniSkrytObsazenost;

private:
    struct TOutcome
    {
        std::vector<TOccupancyCell> Cells;
        QString Error;
    };

    void Ask();
    void Hide();
    void Request();
    void Computed();

    TSimpleOsmMap& FMap;
    TDbConnection& FConnection;
    TOccupancyChoice FLastChoice;
    std::optional<TOccupancyChoice> FShown;
    QFutureWatcher<TOutcome> FWatcher;
    TOccupancyQuery FRunning;
    TOccupancyMeasure FRunningMeasure = TOccupancyMeasure::StrongestLevel;
    bool FViewChanged = false;
};
