#pragma once

#include "database/IDbUserInterface.h"
#include "database/TDbConnection.h"
#include "settings/TNastaveni.h"

#include <QTemporaryDir>
#include <cstdio>

// A user who answers No and sees nothing.
class TSilentUi : public IDbUserInterface
{
public:
    class TNoProgress : public IWorkProgress
    {
    public:
        void SetInfoText(const QString&) override { }
        void SetProgressRange(int, int) override { }
        void SetProgress(int value) override { FValue = value; }
        int Progress() const override { return FValue; }
        void SetLogVisible(bool) override { }
        void SetLogText(const QString&) override { }
        void AppendLog(const QString&) override { }
        void KeepResponsive() override { }

    private:
        int FValue = 0;
    };

    bool AskYesNo(const QString&, const QString&, bool) override { return false; }
    void ShowMessage(TMsgDlgType, const QString&) override { }
    std::unique_ptr<IWorkProgress> BeginWork(const QString&) override
    {
        return std::make_unique<TNoProgress>();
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
