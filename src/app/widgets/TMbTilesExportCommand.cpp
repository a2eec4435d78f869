/*
 * Exports the map area chosen in a dialog into an MBTiles file in two steps. Prefetch hands the
 * area and zoom range to the caching thread and waits in a local event loop for its progress
 * signals. Write then reads the tiles through a separate connection to the tile database and
 * writes the file. Both steps use the same kind of modal progress dialog. Failures go to the error
 * log with their reason and to a box without it.
 */
#include "TMbTilesExportCommand.h"

#include "PrefetchLimit.h"
#include "core/ErrorLog.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "map/MbTilesExport.h"
#include "map/TCachingThread.h"
#include "map/TTileCache.h"
#include "map/widgets/TSimpleOsmMap.h"
#include "map/widgets/TfMbTilesExport.h"
#include "settings/TNastaveni.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QProgressDialog>

namespace {

constexpr int kPercent = 100;

// The modal progress dialog of both steps.
std::unique_ptr<QProgressDialog> ProgressDialog(const QString& text, int maximum, QWidget* window)
{
    auto dialog
        = std::make_unique<QProgressDialog>(text, TrText(QString::fromUtf8("Zrušit")), 0, maximum, window);
    dialog->setObjectName(QStringLiteral("dlgMbTilesExport"));
    dialog->setWindowTitle(TrText(QString::fromUtf8("Export výřezu mapy do MBTiles")));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(0);
    // Neither auto close nor auto reset is on, so the dialog stays at 100 until the caller closes
    // or destroys it.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setValue(0);
    return dialog;
}

void ShowFailure(const QString& reason)
{
    const QString message = TrText(QString::fromUtf8("Export do MBTiles se nepodařil!"));
    WriteErrorLog(message + QStringLiteral(" ") + reason);
    ShowErrorBox(message);
}

} // namespace

TMbTilesExportCommand::TMbTilesExportCommand(
    const TNastaveni& settings, TSimpleOsmMap& map, TCachingThread& caching, QObject* parent)
    : QObject(parent)
    , FSettings(settings)
    , FMap(map)
    , FCaching(caching)
{
}

void TMbTilesExportCommand::Run(QWidget* window)
{
    // Without a connected tile database nothing is asked, and the map's last error is logged.
    if (!FMap.DatabaseConnected()) {
        ShowFailure(FMap.LastError());
        return;
    }
    TfMbTilesExport dialog(FMap.Viewport(), window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TMbTilesExportArea area = dialog.Area();
    // The download runs only when asked for; if it fails or is cancelled, the file is never
    // written.
    if (dialog.DownloadMissing() && !Prefetch(area, window))
        return;
    Write(area, dialog.FilePath(), window);
}

bool TMbTilesExportCommand::Prefetch(const TMbTilesExportArea& area, QWidget* window)
{
    const TMbTilesBounds& b = area.Bounds;
    if (!FCaching.DefineRectangleForDownload(
            b.West, b.East, b.North, b.South, area.MinZoom, area.MaxZoom, FMap.OsmMapUrl())) {
        ShowFailure(FCaching.LastError());
        return false;
    }
    if (!ConfirmPrefetchSize(FCaching))
        return false;
    if (!FCaching.StartDownload()) {
        ShowFailure(FCaching.LastError());
        return false;
    }
    const auto progress
        = ProgressDialog(TrText(QString::fromUtf8("Stahuji chybějící dlaždice...")), kPercent, window);
    // Each connection has the loop as its context, so Qt drops it when the loop is destroyed at
    // the end of this method, and it cannot reach the captured locals afterwards.
    QEventLoop waiting;
    bool finished = false;
    QString failure;
    connect(&FCaching, &TCachingThread::Progress, &waiting, [&](const TProgressInfo& info) {
        progress->setValue(std::clamp(info.ProgressProc, 0, kPercent));
        // Done when the downloaded count reaches the total and the total is known, that is, not
        // negative.
        if (info.CntAllTiles >= 0 && info.CntDwnTiles == info.CntAllTiles) {
            finished = true;
            waiting.quit();
        }
    });
    connect(&FCaching, &TCachingThread::JobFailed, &waiting, [&](const QString& reason) {
        failure = reason;
        waiting.quit();
    });
    connect(progress.get(), &QProgressDialog::canceled, &waiting, [&] {
        FCaching.StopDownload();
        waiting.quit();
    });
    waiting.exec();
    if (!failure.isEmpty())
        ShowFailure(failure);
    // True only after a complete download; a failure or a cancel returns false.
    return finished;
}

void TMbTilesExportCommand::Write(const TMbTilesExportArea& area, const QString& path, QWidget* window)
{
    TTileCache cache(FSettings.DbUser, FSettings.DbPassword);
    // Open returns an error text, which is empty on success.
    const QString opened = cache.Open(FMap.DatabaseFilePath());
    if (!opened.isEmpty()) {
        ShowFailure(opened);
        return;
    }
    const qint64 total = TilesOfArea(area);
    const auto progress
        = ProgressDialog(TrText(QString::fromUtf8("Ukládám dlaždice do MBTiles...")), kPercent, window);
    const TMbTilesExportResult result
        = ExportMbTiles(cache, FMap.OsmMapUrl(), area, path, [&](qint64 done, qint64) {
              // The percentage is based on the area's tile count, and max(total, 1) avoids
              // dividing by zero: 50 of 200 tiles gives 25.
              progress->setValue(int(done * kPercent / std::max<qint64>(total, 1)));
              // Events are processed so that a Cancel click registers; returning false asks the
              // export to stop.
              QCoreApplication::processEvents();
              return !progress->wasCanceled();
          });
    progress->close();
    // A cancelled export shows no message.
    if (result.Cancelled)
        return;
    if (!result.Error.isEmpty()) {
        ShowFailure(result.Error);
        return;
    }
    ShowInfoBox(TrFormat(QString::fromUtf8("Výřez mapy je uložen v \"%s\": %d dlaždic, %d chybí v keši."),
        { QDir::toNativeSeparators(path), result.Written, result.Missing }));
}
