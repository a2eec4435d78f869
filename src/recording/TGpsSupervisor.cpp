/*
 * Supervises the GPS worker, built as a gpsd reader or a serial reader depending on the settings
 * when it is made. Both kinds install a callback that runs on the worker thread and passes each
 * fix to UpdateDataGpsThread. That method stores the fix in the shared snapshot and, when map
 * updates are enabled, posts the position to the map target. On the UI thread, ReadValue turns the
 * stored fix into the status text, and DisconnectedStatus gives gpsd problems their own wording.
 */
#include "TGpsSupervisor.h"

#include "TInstrumentSnapshotStore.h"
#include "TMapUpdate.h"
#include "core/Coordinates.h"
#include "core/TextFormat.h"
#include "core/Translation.h"
#include "instruments/TGPSReader.h"
#include "instruments/TGpsdReader.h"
#include "settings/TNastaveni.h"

#include <QCoreApplication>

TGpsSupervisor::TGpsSupervisor(TNastaveni& settings, TInstrumentSnapshotStore& snapshot,
    IUserMessages& messages, QString& statusMessageText, QObject* mapUpdateTarget)
    : TInstrumentSupervisor(settings, snapshot, messages, statusMessageText)
    , FMapUpdateTarget(mapUpdateTarget)
    , FPostMapUpdates(settings.MapShowGps)
{
}

TGpsSupervisor::~TGpsSupervisor()
{
    // The callbacks capture this, so the worker must end here, while the subclass members still
    // exist.
    StopWorker();
}

void TGpsSupervisor::SetPostMapUpdates(bool post)
{
    FPostMapUpdates = post;
}

std::unique_ptr<TInstrumentWorker> TGpsSupervisor::NewWorker()
{
    // Records which kind of worker is built, so WorkerFitsSettings and SetupText can check it
    // against the settings later.
    FWorkerReadsGpsd = FSettings.GpsFromGpsd;
    if (FWorkerReadsGpsd) {
        auto reader = std::make_unique<TGpsdReader>();
        TGpsdReader* worker = reader.get();
        // Every gpsd callback passes the reader's current data on.
        reader->SetUpdateDataProcedure([this, worker] { UpdateDataGpsThread(worker->GPSData()); });
        return reader;
    }
    auto reader = std::make_unique<TGPSReader>();
    TGPSReader* worker = reader.get();
    reader->SetUpdateDataProcedure([this, worker] {
        // The serial reader's callback passes a fix on only when the reader reports a new reading.
        if (worker->NewReading())
            UpdateDataGpsThread(worker->GPSData());
    });
    return reader;
}

bool TGpsSupervisor::WorkerFitsSettings() const
{
    // False after the settings switch between gpsd and serial, which makes Reconnect rebuild the
    // worker.
    return FWorkerReadsGpsd == FSettings.GpsFromGpsd;
}

void TGpsSupervisor::UpdateDataGpsThread(const TGPRMCData& fix)
{
    // Every fix is stored, including invalid ones, so ReadValue sees when the receiver loses its
    // fix.
    FSnapshot.SetSharedGpsData(fix);
    if (!fix.Valid || !FPostMapUpdates || !FMapUpdateTarget)
        return;
    auto update = std::make_unique<TMapUpdate>();
    update->Action = maGpsUpdate;
    update->LonCoord = fix.LongCoord;
    update->LatCoord = fix.LatCoord;
    update->LonChar = fix.LongChar;
    update->LatChar = fix.LatChar;
    // The event owns the record, so the event queue frees it even if it is never delivered.
    QCoreApplication::postEvent(FMapUpdateTarget, new TMapUpdateEvent(std::move(update)));
}

QString TGpsSupervisor::SetupText() const
{
    return FWorkerReadsGpsd ? FSettings.GpsdSetupStr : FSettings.GPSSetupStr;
}

void TGpsSupervisor::SetExistFlag(bool exists)
{
    FSettings.GPSThreadExist = exists;
}

void TGpsSupervisor::ResetSnapshot()
{
    FSnapshot.ResetGps();
}

const TInstrumentTexts& TGpsSupervisor::Texts() const
{
    // The texts are in the order of the TInstrumentTexts fields.
    static const TInstrumentTexts texts {
        QStringLiteral("Nastavení GPS není zadáno!"),
        QStringLiteral("Zvol nastavení komunikace s GPS přijímačem."),
        QStringLiteral("Při nastavování GPS vlákna došlo k chybě!"),
        QStringLiteral("Ukončuji GPS vlákno..."),
        QStringLiteral("GPS vlákno neexistuje!"),
        QStringLiteral("Při pokusu o znovupřipojení GPS vlákno došlo k neznámé chybě!"),
    };
    return texts;
}

TInstrumentTick TGpsSupervisor::ReadValue(const TStatusPair& /*previous*/)
{
    const TGPRMCData fix = FSnapshot.SharedGpsData();
    // An invalid fix gives the no-data status with the failure check on.
    if (!fix.Valid)
        return NoData();
    // A fix older than the GPS reading limit shows as late instead of as a position.
    if (const auto late = Late(FSnapshot.GpsArrival(), FSettings.GpsReadingLimitMs))
        return *late;
    const QString longChar(fix.LongChar);
    const QString latChar(fix.LatChar);
    const QString text = FSettings.ShowDecimalCoordinates
        ? FormatText(QStringLiteral("%s%6.6f / %s%6.6f"), { longChar, fix.LongCoord, latChar, fix.LatCoord })
        : FormatText(QStringLiteral("%s%s / %s%s"),
            { longChar, DegreesToDmsText(fix.LongCoord), latChar, DegreesToDmsText(fix.LatCoord) });
    // A current position shows the working status, with the failure check off.
    return { { scWorking, text }, false };
}

TStatusPair TGpsSupervisor::DisconnectedStatus() const
{
    // The cast yields null for the serial reader, which gets the generic disconnected status.
    const auto* gpsd = dynamic_cast<const TGpsdReader*>(Worker());
    if (!gpsd)
        return TInstrumentSupervisor::DisconnectedStatus();
    switch (gpsd->Problem()) {
    case TGpsdReader::TProblem::None:
        // While gpsd is still opening with no problem reported, the status is no data rather than
        // disconnected.
        if (gpsd->Opening())
            return { scNoData, TrText(QStringLiteral("připojuji")) };
        return TInstrumentSupervisor::DisconnectedStatus();
    case TGpsdReader::TProblem::Refused:
        return { scDisconnected, TrText(QStringLiteral("gpsd neběží")) };
    case TGpsdReader::TProblem::HostNotFound:
        return { scDisconnected, TrText(QStringLiteral("počítač s gpsd nenalezen")) };
    case TGpsdReader::TProblem::NoAnswer:
        return { scDisconnected, TrText(QStringLiteral("gpsd neodpovídá")) };
    case TGpsdReader::TProblem::NotGpsd:
        return { scDisconnected, TrText(QStringLiteral("na portu není gpsd")) };
    case TGpsdReader::TProblem::Lost:
        // A lost connection, like any value the switch does not list, reaches the final return.
        break;
    }
    return { scDisconnected, TrText(QStringLiteral("spojení s gpsd přerušeno")) };
}
