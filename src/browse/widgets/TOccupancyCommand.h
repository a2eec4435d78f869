#pragma once

#include "browse/BandOccupancy.h"
#include "browse/widgets/TfObsazenost.h"
#include "database/TDbConnection.h"

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <exception>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class TFbStopSwitch;
class TSimpleOsmMap;

// "Obsazenost pásma..." and "Skrýt obsazenost pásma" of the map's popup: the
// band occupancy grid over the view, computed again for every new view on a
// thread of the command's own (with helpers for the table's slices), at a
// lower priority than the window's, with database connections of its own.
// One computation runs at a time; views passed meanwhile are skipped, and a grid whose view or choice
// is gone by the time it arrives is dropped for the current one's. Before the
// main connection closes (another database, a restore, the program's end) a
// running computation is stopped and the grid taken down: it showed the
// closing database; the grid of the database connected next follows as soon
// as it is connected.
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
        std::exception_ptr Failure;
    };

    void Ask();
    void Hide();
    void Request();
    void Computed();
    void StopBeforeDisconnect();
    void Failed(std::exception_ptr failure);

    TSimpleOsmMap& FMap;
    TDbConnection& FConnection;
    TOccupancyChoice FLastChoice;
    std::optional<TOccupancyChoice> FShown;
    // One thread of its own, below the window's priority.
    QThreadPool FPool;
    QFutureWatcher<TOutcome> FWatcher;
    std::shared_ptr<TFbStopSwitch> FStop;
    TOccupancyQuery FRunning;
    TOccupancyMeasure FRunningMeasure = TOccupancyMeasure::StrongestLevel;
    bool FOutdated = false;
    TDbConnection::THook FStopHook;
    TDbConnection::THook FRestartHook;
};
