/*
 * Supplies the compass parts of an instrument supervision. Its TCompasReader worker copies each
 * new azimuth into the shared snapshot store through its update callback. The setup text and the
 * existence flag live in TNastaveni, and the message texts are fixed. ReadValue turns the stored
 * heading into a status tick for the display.
 */
#include "TCompasSupervisor.h"

#include "TInstrumentSnapshotStore.h"
#include "instruments/TCompasReader.h"
#include "settings/TNastaveni.h"

TCompasSupervisor::~TCompasSupervisor()
{
    // The worker stops first, since its callback uses this object's snapshot store.
    StopWorker();
}

std::unique_ptr<TInstrumentWorker> TCompasSupervisor::NewWorker()
{
    auto reader = std::make_unique<TCompasReader>();
    TCompasReader* worker = reader.get();
    // The raw pointer lets the callback reach the reader after the unique_ptr has been moved to
    // the caller.
    reader->SetUpdateDataProcedure([this, worker] {
        if (worker->NewReading())
            FSnapshot.SetSharedCompasAzimut(worker->Azimut());
    });
    return reader;
}

QString TCompasSupervisor::SetupText() const
{
    return FSettings.CompasSetupStr;
}

void TCompasSupervisor::SetExistFlag(bool exists)
{
    FSettings.CompasThreadExist = exists;
}

void TCompasSupervisor::ResetSnapshot()
{
    FSnapshot.ResetCompas();
}

const TInstrumentTexts& TCompasSupervisor::Texts() const
{
    static const TInstrumentTexts texts {
        QStringLiteral("Nastavení KOMPASU není zadáno!"),
        QStringLiteral("Zvol nastavení komunikace s KOMPASEM."),
        QStringLiteral("Při nastavování KOMPASU vlákna došlo k chybě!"),
        QStringLiteral("Ukončuji KOMPAS vlákno..."),
        QStringLiteral("Vlákno KOMPASU neexistuje!"),
        QStringLiteral("Při pokusu o znovupřipojení vlákna KOMPASU došlo k neznámé chybě!"),
    };
    return texts;
}

TInstrumentTick TCompasSupervisor::ReadValue(const TStatusPair& /*previous*/)
{
    const int heading = FSnapshot.SharedCompasAzimut();
    // kNoCompassHeading means no reading has arrived since the last reset.
    if (heading == kNoCompassHeading)
        return NoData();
    // A tick from Late, when it returns one, goes out in place of the heading.
    if (const auto late = Late(FSnapshot.CompasArrival(), FSettings.CompasReadingLimitMs))
        return *late;
    // E.g. a heading of 270 shows as "270°" with scWorking.
    return { { scWorking, QString::number(heading) + QStringLiteral("°") }, false };
}
