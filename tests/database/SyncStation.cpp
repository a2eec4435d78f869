/*
 * Test helpers for database synchronization. TSyncStation is a station with its own program
 * folder, whose settings point at a local main database. TPlainSyncCopy is the file copier it
 * hands to the synchronizer; it counts copies and runs an optional hook before each one. Every
 * station method calls Activate first, because SKARVO_HOME is shared by the whole process and
 * another station may have set it since.
 */
#include "SyncStation.h"

#include "core/FileCopy.h"
#include "database/DbWork.h"
#include "database/TDbVersioning.h"
#include "database/fb/FbStatement.h"

#include <stdexcept>

bool TPlainSyncCopy::CopyFileProgress(const QString& SourceFile, const QString& DestFile)
{
    ++Copies;
    if (BeforeCopy)
        BeforeCopy();
    // Only a finished copy counts as success.
    return CopyFileWithProgress(SourceFile, DestFile) == TCopyResult::Copied;
}

TSyncStation::TSyncStation(const QString& mainFolder)
{
    Activate();
    FSettings.Load();
    // The settings are saved before the connection is made and under this station's folder, so the
    // connection opens the main database as a local one.
    FSettings.DbLocalPath = mainFolder;
    FSettings.DbConnectionKind = dckLocal;
    FSettings.Save();
    FConnection = std::make_unique<TDbConnection>(FSettings, Ui);
    FBackup = std::make_unique<TDbBackup>(*FConnection);
    if (!FConnection->ConnectToDatabase(false))
        throw std::runtime_error("station database not opened");
}

TSyncStation::~TSyncStation()
{
    Activate();
    FConnection->DisconnectDatabase();
    qunsetenv("SKARVO_HOME");
}

void TSyncStation::Activate() const
{
    qputenv("SKARVO_HOME", FDir.path().toUtf8());
}

void TSyncStation::AddMeasurement(const QString& name)
{
    Activate();
    {
        TFbStatement insert(FConnection->ibtrHlavni, QStringLiteral("INSERT INTO mereni (nazev) VALUES (:nazev)"));
        insert.SetParam(QStringLiteral("nazev"), name);
        insert.Execute();
    }
    CommitWork(&FConnection->ibtrHlavni, false);
    TDbVersioning(Ui).IncreaseDbVersion(FConnection->ibtrHlavni);
}

QStringList TSyncStation::MeasurementNames()
{
    Activate();
    // Starts a fresh transaction, so rows written by a synchronization since the last read are
    // seen.
    CommitWork(&FConnection->ibtrHlavni, true);
    QStringList names;
    TFbStatement query(FConnection->ibtrHlavni, QStringLiteral("SELECT nazev FROM mereni ORDER BY nazev"));
    query.Execute();
    while (query.Fetch())
        names << query.AsString(QStringLiteral("nazev"));
    return names;
}

int TSyncStation::DataVersion()
{
    Activate();
    CommitWork(&FConnection->ibtrHlavni, true);
    TFbStatement query(
        FConnection->ibtrHlavni, QStringLiteral("SELECT hodnota FROM db_information WHERE nazev='DB_IMPORT_VERZE'"));
    query.Execute();
    // Returns -1 when the version row is missing.
    return query.Fetch() ? query.AsString(QStringLiteral("hodnota")).trimmed().toInt() : -1;
}

TSyncOutcome TSyncStation::Synchronize(bool hideSuccess)
{
    Activate();
    TDbSynchronizer synchronizer(*FConnection, *FBackup, Copier);
    return synchronizer.SychronizeLocalAndMainDatabases(hideSuccess);
}
