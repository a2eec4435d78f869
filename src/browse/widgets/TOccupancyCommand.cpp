/*
 * Adds two commands to the map's popup and keeps a band occupancy grid over the map's view. Ask
 * takes a choice from the dialog, Request starts one background computation for the current
 * viewport, and Computed either hands the cells to the map or starts again when the view moved on.
 * FWatcher, FStop and FRunning describe the one computation in flight, and FOutdated records that
 * a request came in meanwhile. Connection hooks stop and wait for that computation before the
 * database closes and request a new grid once one is connected, while FShown keeps the choice
 * across both.
 */
#include "browse/widgets/TOccupancyCommand.h"

#include "core/BackgroundThread.h"
#include "core/QuietErrorLog.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "database/fb/FbError.h"
#include "database/fb/FbStopSwitch.h"
#include "database/widgets/RunReported.h"
#include "map/widgets/TSimpleOsmMap.h"

#include <QAction>
#include <QMenu>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Two areas match only when all four edges and both cell sizes are equal; Computed uses this to
// tell whether a finished grid still covers the viewport.
bool SameArea(const TOccupancyArea& a, const TOccupancyArea& b)
{
    return a.West == b.West && a.North == b.North && a.East == b.East && a.South == b.South
        && a.CellLon == b.CellLon && a.CellLat == b.CellLat;
}

} // namespace

// Both actions are parented to the menu, so the menu deletes them; the command only connects them.
TOccupancyCommand::TOccupancyCommand(
    QMenu& menu, TSimpleOsmMap& map, TDbConnection& connection, QObject* parent)
    : QObject(parent)
    , mniObsazenostPasma(new QAction(TrText(QString::fromUtf8("Obsazenost pásma...")), &menu))
    , mniSkrytObsazenost(new QAction(TrText(QString::fromUtf8("Skrýt obsazenost pásma")), &menu))
    , FMap(map)
    , FConnection(connection)
    , FStopHook(connection.AddBeforeDisconnect([this] { StopBeforeDisconnect(); }))
    , FRestartHook(connection.AddAfterConnect([this] { Request(); }))
{
    // A pool of one thread, together with the running check in Request, keeps two computations
    // from overlapping.
    FPool.setMaxThreadCount(1);
    mniObsazenostPasma->setObjectName(QStringLiteral("mniObsazenostPasma"));
    mniSkrytObsazenost->setObjectName(QStringLiteral("mniSkrytObsazenost"));
    menu.addSeparator();
    menu.addActions({ mniObsazenostPasma, mniSkrytObsazenost });
    FLastChoice.To = QDate::currentDate();
    // The first choice spans the year up to today, from the same date a year back.
    FLastChoice.From = FLastChoice.To.addYears(-1);
    // Hiding is offered only while a grid choice is shown.
    connect(&menu, &QMenu::aboutToShow, this, [this] { mniSkrytObsazenost->setEnabled(FShown.has_value()); });
    connect(mniObsazenostPasma, &QAction::triggered, this, &TOccupancyCommand::Ask);
    connect(mniSkrytObsazenost, &QAction::triggered, this, &TOccupancyCommand::Hide);
    // Every view change asks for a grid; Request returns at once when nothing is shown.
    connect(&FMap, &TSimpleOsmMap::ViewChanged, this, &TOccupancyCommand::Request);
    connect(&FWatcher, &QFutureWatcher<TOutcome>::finished, this, &TOccupancyCommand::Computed);
}

TOccupancyCommand::~TOccupancyCommand()
{
    // Stopping before waiting lets the destructor return once the engine call in progress ends,
    // rather than after the whole computation.
    if (FStop)
        FStop->Stop();
    FWatcher.waitForFinished();
}

void TOccupancyCommand::Ask()
{
    // The dialog opens on the shown choice, or on the last accepted one while the grid is hidden.
    TfObsazenost dialog(FShown.value_or(FLastChoice), FMap.window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    FLastChoice = dialog.Choice();
    // Accepting both remembers and shows the choice, then computes it for the current view at
    // once.
    FShown = FLastChoice;
    Request();
}

void TOccupancyCommand::Hide()
{
    // With FShown cleared, a computation still running has its result dropped in Computed, and
    // view changes start no new ones.
    FShown.reset();
    FMap.ClearOccupancy();
}

void TOccupancyCommand::Request()
{
    if (!FShown || !FConnection.DbIsConnected())
        return;
    // While one runs, the new view is only marked; Computed then starts another for whatever view
    // is current by then, so views passed in between are skipped.
    if (FWatcher.isRunning()) {
        FOutdated = true;
        return;
    }
    FOutdated = false;
    // FRunning and FRunningMeasure record what this computation is for, so Computed can compare it
    // with the viewport and pass the measure to the map.
    FRunning = { OccupancyArea(FMap.Viewport()), FShown->FreqFrom, FShown->FreqTo, FShown->From, FShown->To };
    FRunningMeasure = FShown->Measure;
    // The worker gets connection parameters rather than the connection and opens its own; the
    // query is copied, so the lambda shares only the stop switch with this object.
    const TFbConnectParams params = FConnection.ConnectParams(FConnection.DatabaseName());
    const TOccupancyQuery query = FRunning;
    // Each computation gets a fresh switch, so stopping one leaves the next unaffected.
    FStop = std::make_shared<TFbStopSwitch>();
    FWatcher.setFuture(QtConcurrent::run(&FPool, [params, query, stop = FStop]() -> TOutcome {
        LowerThisThreadsPriority();
        try {
            // Failures come back as an exception_ptr inside the outcome instead of escaping the
            // thread; only std::exception and its subclasses are caught.
            return { ComputeOccupancy(params, query, *stop), nullptr };
        } catch (const std::exception&) {
            return { {}, std::current_exception() };
        }
    }));
}

void TOccupancyCommand::Computed()
{
    // The stopped check reads the switch of the computation that just finished, because Request
    // cannot replace FStop while the watcher runs.
    const TOutcome outcome = FWatcher.result();
    // A stopped computation belonged to a connection that closed.
    if (!FShown || FStop->Stopped())
        return;
    if (outcome.Failure) {
        Failed(outcome.Failure);
        return;
    }
    // The result is stale when a request was skipped during the run or the viewport's area
    // changed; it is then dropped and a computation for the current view starts.
    const bool current = !FOutdated && SameArea(FRunning.Area, OccupancyArea(FMap.Viewport()));
    if (current)
        FMap.SetOccupancy({ FRunning.Area, FRunningMeasure, outcome.Cells });
    else
        Request();
}

void TOccupancyCommand::Failed(std::exception_ptr failure)
{
    // Nothing of the grid stays: the one shown belonged to an earlier view.
    FShown.reset();
    FMap.ClearOccupancy();
    try {
        // Rethrowing is how the typed exception held in the pointer is reached.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        // A lost server is the outage's to tell, once.
        if (ReportedAsOutage(error))
            return;
        // Database errors are logged with the engine's message, other errors with what().
        const auto* database = dynamic_cast<const TFbError*>(&error);
        WriteErrorLogQuietly(database ? database->Message() : QString::fromUtf8(error.what()));
    }
    // The box appears for every failure not already reported as an outage.
    ShowErrorBox(TrText(QString::fromUtf8("Obsazenost pásma se nepodařilo spočítat!")));
}

void TOccupancyCommand::StopBeforeDisconnect()
{
    // Also a grid that is computed but not handed over yet is dropped.
    if (FStop)
        FStop->Stop();
    // Cancelled, the query ends with the engine call it is in.
    FWatcher.waitForFinished();
    // The choice stays: the next connection gets a grid of its own.
    if (FShown)
        FMap.ClearOccupancy();
}
