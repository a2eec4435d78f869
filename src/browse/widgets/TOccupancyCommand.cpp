#include "browse/widgets/TOccupancyCommand.h"

#include "core/QuietErrorLog.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "database/TDbConnection.h"
#include "map/widgets/TSimpleOsmMap.h"

#include <QAction>
#include <QMenu>
#include <QtConcurrent/QtConcurrentRun>

namespace {

bool SameArea(const TOccupancyArea& a, const TOccupancyArea& b)
{
    return a.West == b.West && a.North == b.North && a.East == b.East && a.South == b.South
        && a.CellLon == b.CellLon && a.CellLat == b.CellLat;
}

} // namespace

TOccupancyCommand::TOccupancyCommand(
    QMenu& menu, TSimpleOsmMap& map, TDbConnection& connection, QObject* parent)
    : QObject(parent)
    , mniObsazenostPasma(new QAction(TrText(QString::fromUtf8("Obsazenost pásma...")), &menu))
    , mniSkrytObsazenost(new QAction(TrText(QString::fromUtf8("Skrýt obsazenost pásma")), &menu))
    , FMap(map)
    , FConnection(connection)
{
    mniObsazenostPasma->setObjectName(QStringLiteral("mniObsazenostPasma"));
    mniSkrytObsazenost->setObjectName(QStringLiteral("mniSkrytObsazenost"));
    menu.addSeparator();
    menu.addActions({ mniObsazenostPasma, mniSkrytObsazenost });
    FLastChoice.To = QDate::currentDate();
    FLastChoice.From = FLastChoice.To.addYears(-1);
    connect(&menu, &QMenu::aboutToShow, this, [this] { mniSkrytObsazenost->setEnabled(FShown.has_value()); });
    connect(mniObsazenostPasma, &QAction::triggered, this, &TOccupancyCommand::Ask);
    connect(mniSkrytObsazenost, &QAction::triggered, this, &TOccupancyCommand::Hide);
    connect(&FMap, &TSimpleOsmMap::ViewChanged, this, &TOccupancyCommand::Request);
    connect(&FWatcher, &QFutureWatcher<TOutcome>::finished, this, &TOccupancyCommand::Computed);
}

TOccupancyCommand::~TOccupancyCommand()
{
    FWatcher.waitForFinished();
}

void TOccupancyCommand::Ask()
{
    TfObsazenost dialog(FShown.value_or(FLastChoice), FMap.window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    FLastChoice = dialog.Choice();
    FShown = FLastChoice;
    Request();
}

void TOccupancyCommand::Hide()
{
    FShown.reset();
    FMap.ClearOccupancy();
}

void TOccupancyCommand::Request()
{
    if (!FShown || !FConnection.DbIsConnected())
        return;
    if (FWatcher.isRunning()) {
        FViewChanged = true;
        return;
    }
    FViewChanged = false;
    FRunning = { OccupancyArea(FMap.Viewport()), FShown->FreqFrom, FShown->FreqTo, FShown->From, FShown->To };
    FRunningMeasure = FShown->Measure;
    const TFbConnectParams params = FConnection.ConnectParams(FConnection.DatabaseName());
    const TOccupancyQuery query = FRunning;
    FWatcher.setFuture(QtConcurrent::run([params, query]() -> TOutcome {
        try {
            return { ComputeOccupancy(params, query), QString() };
        } catch (const std::exception& error) {
            return { {}, QString::fromUtf8(error.what()) };
        }
    }));
}

void TOccupancyCommand::Computed()
{
    const TOutcome outcome = FWatcher.result();
    if (!FShown)
        return;
    if (!outcome.Error.isEmpty()) {
        WriteErrorLogQuietly(outcome.Error);
        FShown.reset();
        FMap.ClearOccupancy();
        ShowErrorBox(TrText(QString::fromUtf8("Obsazenost pásma se nepodařilo spočítat!")));
        return;
    }
    const bool current = !FViewChanged && SameArea(FRunning.Area, OccupancyArea(FMap.Viewport()));
    if (current)
        FMap.SetOccupancy({ FRunning.Area, FRunningMeasure, outcome.Cells });
    else
        Request();
}
