#pragma once

#include "TAppTestRig.h"
#include "TMessageBoxAnswerer.h"
#include "TModalScript.h"
#include "app/widgets/TMeasurementTab.h"
#include "app/widgets/TfHlavni.h"
#include "database/DbWork.h"
#include "database/fb/FbStatement.h"
#include "recording/TMainDatabase.h"
#include "recording/TStatusTimer.h"
#include "recording/TWorkerSupervisor.h"
#include "scanner/TMikrotikController.h"
#include "settings/TNastaveni.h"
#include "settings/widgets/TfNastChov.h"

#include <QAction>
#include <QPushButton>
#include <gtest/gtest.h>

// Rows of a query on the window's main database, each as its column values.
// The live writes so far are committed first, and the main transaction is a
// snapshot: it starts afresh to see them.
inline QList<QVariantList> Rows(TfHlavni& window, const QString& sql)
{
    window.Database().FinishLiveWrites();
    CommitWork(&window.Database().Connection().ibtrHlavni, true);
    QList<QVariantList> rows;
    TFbStatement query(window.Database().Connection().ibtrHlavni, sql);
    query.Execute();
    while (query.Fetch()) {
        QVariantList row;
        for (int column = 0; column < query.FieldCount(); ++column)
            row << query.Value(column);
        rows << row;
    }
    CommitWork(&window.Database().Connection().ibtrHlavni, false);
    return rows;
}

// The main window on the simulators, with a fast status timer, the scanner
// texts each tick showed, and the message boxes answered.
class TMainWindowFixture : public ::testing::Test
{
protected:
    static constexpr int kTickMs = 200;

    void Open(const QString& scenario = TAppTestRig::kThreeAccessPoints,
        const std::function<void(TNastaveni&)>& adjust = {},
        const TInstrumentSimOptions& instruments = TAppTestRig::DefaultInstruments())
    {
        FRig = std::make_unique<TAppTestRig>(scenario, instruments);
        FRig->WriteSettings(adjust);
        FWindow = std::make_unique<TfHlavni>();
        FWindow->StatusTimer().SetIntervalForTesting(kTickMs);
        QObject::connect(&FWindow->Supervisor(), &TWorkerSupervisor::StatusChanged, [this] {
            const QString text = FWindow->Supervisor().MikrotikStatus().Text;
            if (FScannerTexts.isEmpty() || FScannerTexts.last() != text)
                FScannerTexts << text;
        });
        FWindow->show();
    }

    TMeasurementTab& Tab() { return FWindow->MeasurementTab(); }
    TMikrotikControllerState ScannerState() { return FWindow->Supervisor().Scanner().ActualState(); }

    bool WaitForScannerText(const QString& text, int timeoutMs = 15000)
    {
        return TAppTestRig::WaitUntil(
            [&] { return FWindow->Supervisor().MikrotikStatus().Text == text; }, timeoutMs);
    }

    void StartScan()
    {
        ASSERT_TRUE(WaitForScannerText(QString::fromUtf8("připojeno")));
        Tab().btnRunMeasurement->click();
        ASSERT_EQ(ScannerState(), msScan);
    }

    bool RotatorHeard(const QByteArray& command) const
    {
        for (const TRotatorExchange& exchange : FRig->Instruments->RotatorExchanges())
            if (exchange.Command == command)
                return true;
        return false;
    }

    // A menu command, by the object name of its action.
    void Trigger(const char* actionName)
    {
        auto* action = FWindow->findChild<QAction*>(QString::fromLatin1(actionName));
        ASSERT_NE(action, nullptr) << actionName;
        action->trigger();
    }

    // Opens "Nastavení" from the Program menu, lets change() work on the
    // dialog, then presses "Uložit".
    void ChangeSettings(const std::function<void(TfNastChov&)>& change)
    {
        TModalScript user;
        user.Then(QStringLiteral("fNastChov"), [&](QWidget* window) {
            auto* dialog = static_cast<TfNastChov*>(window);
            change(*dialog);
            dialog->btnSaveClick();
        });
        Trigger("mniNastaveni");
        ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return user.Done(); }, 10000));
    }

    // The names of the stored measurements, in the order of their keys.
    QString MeasurementNames()
    {
        QStringList names;
        for (const QVariantList& row : Rows(*FWindow, "SELECT nazev FROM mereni ORDER BY id"))
            names << row[0].toString();
        return names.join(',');
    }

    void AddMeasurement(const QString& name)
    {
        TFbTransaction& transaction = FWindow->Database().Connection().ibtrHlavni;
        TFbStatement insert(transaction, QStringLiteral("INSERT INTO mereni (nazev) VALUES (:nazev)"));
        insert.SetParam(QStringLiteral("nazev"), name);
        insert.Execute();
        CommitWork(&transaction, false);
    }

    TMessageBoxAnswerer FBoxes;
    std::unique_ptr<TAppTestRig> FRig;
    std::unique_ptr<TfHlavni> FWindow;
    QStringList FScannerTexts;
};
