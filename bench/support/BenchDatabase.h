#pragma once

#include "database/IDbUserInterface.h"
#include "database/TDbConnection.h"
#include "database/TNoWorkProgress.h"
#include "settings/TNastaveni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

// A user who answers No and sees nothing.
class TSilentUi : public IDbUserInterface
{
public:
    bool AskYesNo(const QString&, const QString&, bool) override { return false; }
    void ShowMessage(TMsgDlgType, const QString&) override { }
    std::unique_ptr<IWorkProgress> BeginWork(const QString&) override
    {
        return std::make_unique<TNoWorkProgress>();
    }
    bool MeasurementInProgress() override { return false; }
    void EndProgram() override { }
};

// A program folder with a fresh main database of the embedded engine.
struct TBenchDatabase
{
    TBenchDatabase()
    {
        qputenv("SKARVO_HOME", Home.path().toLocal8Bit());
        Settings.Load();
        if (!Connection.ConnectToDatabase(false))
            std::fprintf(stderr, "cannot create the database in %s\n", qPrintable(Home.path()));
    }
    QTemporaryDir Home;
    TNastaveni Settings;
    TSilentUi Ui;
    TDbConnection Connection { Settings, Ui };
};

// A program folder whose main database is seeded once: the seeded file is
// kept at cachePath (in the bench build folder) and copied from there on
// later runs.
struct TCachedBenchDatabase
{
    TCachedBenchDatabase(const QString& cachePath, const std::function<void(TFbTransaction&)>& seed)
    {
        qputenv("SKARVO_HOME", Home.path().toLocal8Bit());
        Settings.Load();
        const QString local = TDbConnection::LocalDatabasePath();
        QDir().mkpath(QFileInfo(local).path());
        const bool cached = QFile::copy(cachePath, local);
        if (!Connection.ConnectToDatabase(false))
            std::fprintf(stderr, "cannot open the database in %s\n", qPrintable(Home.path()));
        if (cached)
            return;
        seed(Connection.ibtrHlavni);
        Connection.DisconnectDatabase();
        QFile::copy(local, cachePath);
        Connection.ConnectToDatabase(false);
    }
    QTemporaryDir Home;
    TNastaveni Settings;
    TSilentUi Ui;
    TDbConnection Connection { Settings, Ui };
};
