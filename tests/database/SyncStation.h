#pragma once

#include "FakeDbUi.h"
#include "database/ISyncFileCopy.h"
#include "database/TDbBackup.h"
#include "database/TDbConnection.h"
#include "database/TDbSynchronizer.h"
#include "settings/TNastaveni.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

// The copy dialog's work without a dialog.
class TPlainSyncCopy : public ISyncFileCopy
{
public:
    bool CopyFileProgress(const QString& SourceFile, const QString& DestFile) override;
    int Copies = 0;
    // Runs before each copy: what another station does meanwhile.
    std::function<void()> BeforeCopy;
};

// One station of a synchronisation test: its own program folder with an
// embedded database, pointed at a shared main folder. Every call makes it
// the program folder of this process first (SKARVO_HOME).
class TSyncStation
{
public:
    explicit TSyncStation(const QString& mainFolder);
    ~TSyncStation();

    void Activate() const;
    QString Path(const QString& relative) const { return FDir.filePath(relative); }
    // A stored change: a measurement of that name and the data version raised.
    void AddMeasurement(const QString& name);
    QStringList MeasurementNames();
    int DataVersion();
    TSyncOutcome Synchronize(bool hideSuccess = false);

    FakeDbUi Ui;
    TPlainSyncCopy Copier;

private:
    QTemporaryDir FDir;
    TNastaveni FSettings;
    std::unique_ptr<TDbConnection> FConnection;
    std::unique_ptr<TDbBackup> FBackup;
};
