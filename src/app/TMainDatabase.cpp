#include "TMainDatabase.h"

#include "MeasName.h"
#include "core/Translation.h"
#include "database/DbWork.h"
#include "database/IDbUserInterface.h"
#include "core/QuietErrorLog.h"
#include "measurement/ScanDeviceList.h"
#include "settings/TNastaveni.h"

#include <exception>
#include <vector>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

TMainDatabase::TMainDatabase(TNastaveni& settings, IDbUserInterface& ui, ScanDeviceList& liveTable)
    : FSettings(settings)
    , FUi(ui)
    , FLiveTable(liveTable)
    , FConnection(settings, ui)
    , FStore(FConnection)
    , FLivePersistence(FConnection, FStore)
    , FBackup(FConnection)
{
}

TMainDatabase::~TMainDatabase()
{
    if (FConnection.DbIsConnected())
        FConnection.DisconnectDatabase();
}

bool TMainDatabase::Connect()
{
    try {
        return FConnection.ConnectToDatabase(false);
    } catch (const std::exception& error) {
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
        return false;
    }
}

bool TMainDatabase::ConnectAtStartup(const std::function<bool(const QString&)>& useLocalInstead)
{
    if (Connect())
        return true;
    if (FSettings.DbConnectionKind != dckServer)
        return false;
    const QString question
        = TrFormat(QStringLiteral("Nepodařilo se připojit k serveru [%s]!"), { FSettings.DbServerAddress })
        + kCrLf + TrText(QStringLiteral("Chcete program spustit s připojením k lokální databází?."));
    if (!useLocalInstead(question))
        return false;
    FSettings.DbConnectionKind = dckLocal;
    if (Connect())
        return true;
    FUi.ShowMessage(mtError,
        TrFormat(QStringLiteral("Nepodařilo se připojit k lokální databázi [%s]!"),
            { TDbConnection::LocalDatabasePath() })
            + kCrLf + TrText(QStringLiteral("Program bude ukončen.")));
    return false;
}

void TMainDatabase::RecoverLeftovers(const std::function<void(const QString&)>& showName)
{
    try {
        if (!FStore.OldDataInTemporaryDatabase())
            return;
        const QString question = TrText(QStringLiteral("Byla nalezena předchozí neuložená data!"))
            + QStringLiteral("\r") + TrText(QStringLiteral("Chceš data uložit do databáze?"));
        if (!FUi.AskYesNo(TrText(QStringLiteral("Neuložená data")), question, false)) {
            FStore.DeleteAllTemporaryData();
            return;
        }
        const QString name = RecoveredMeasName();
        showName(name);
        {
            const std::unique_ptr<IWorkProgress> progress = BeginSaving();
            FStore.SaveAllMeasurementData(*progress, {}, name);
        }
        showName(QString());
    } catch (const std::exception& error) {
        showName(QString());
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
        FUi.ShowMessage(mtError, QString::fromUtf8(error.what()));
    }
}

void TMainDatabase::DailyBackup()
{
    if (FSettings.DbConnectionKind == dckLocal && FSettings.DbLocalAutomaticDatabaseBackup)
        FBackup.CreateDatabaseBackupLocal(QString(), true);
}

void TMainDatabase::CommitWork()
{
    ::CommitWork(&FConnection.ibtrPracovni, true);
}

std::unique_ptr<IWorkProgress> TMainDatabase::BeginSaving()
{
    return FUi.BeginWork(TrText(QStringLiteral("Ukládání dat...")));
}

void TMainDatabase::SaveAllMeasurementData(IWorkProgress& progress, const QString& measName)
{
    // The store works on a contiguous run of entries; the live table gets
    // the entries back with their buffers written.
    std::vector<TScanRlanDevice> entries;
    entries.reserve(static_cast<size_t>(FLiveTable.Count()));
    for (int i = 0; i < FLiveTable.Count(); ++i)
        entries.push_back(FLiveTable.Device(i));
    try {
        FStore.SaveAllMeasurementData(progress, entries, measName);
    } catch (const std::exception& error) {
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
        FUi.ShowMessage(mtError, QString::fromUtf8(error.what()));
    }
    for (int i = 0; i < FLiveTable.Count(); ++i)
        FLiveTable.DeviceForUpdate(i) = entries[static_cast<size_t>(i)];
}
