// The status tick's care of the scanner link: what it does with a profile the
// radio cannot take, a radio that refuses the band, and a replaced controller.
#include "TMainWindowFixture.h"
#include "TStallProbe.h"
#include "app/widgets/TStatusBarPanels.h"
#include "core/Cp1250.h"
#include "core/ErrorLog.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kRefusedNames = QString::fromUtf8("Název rozhraní nebo země obsahuje nepovolené znaky!");

class ScannerRestore : public TMainWindowFixture
{
protected:
    qsizetype BoxesSaying(const QString& fragment) const { return FBoxes.Seen().filter(fragment).size(); }

    static QStringList ErrorLogLines()
    {
        QFile log(ErrorLogPath());
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return FromCp1250(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

} // namespace

TEST_F(ScannerRestore, ARefusedInterfaceNameIsToldOnceAndTriedAgainOnlyWhenTheProfileChanges)
{
    Open(TAppTestRig::kThreeAccessPoints,
        [](TNastaveni& settings) { settings.MikrotikList[0].InterfaceName = QStringLiteral("wlan 1"); });
    TAppTestRig::Idle(15 * kTickMs);
    EXPECT_EQ(BoxesSaying(kRefusedNames), 1) << FBoxes.Seen().join("\n").toStdString();
    EXPECT_EQ(FWindow->StatusPanels().PanelText(TStatusBarPanels::spMessage), kRefusedNames);
    EXPECT_EQ(FRig->Radio->Recorder().Connections(), 0);
    EXPECT_EQ(FWindow->Supervisor().Scanner().ReconnectCounter(), 0);

    // Choosing the same profile again changes nothing.
    FWindow->Supervisor().Scanner().ReconectMikrotikThread();
    TAppTestRig::Idle(5 * kTickMs);
    EXPECT_EQ(BoxesSaying(kRefusedNames), 1);
    EXPECT_EQ(FRig->Radio->Recorder().Connections(), 0);

    // Mended, the profile logs in at the next ticks.
    FWindow->Nastaveni().MikrotikList[0].InterfaceName = QStringLiteral("wlan1");
    ASSERT_TRUE(WaitForScannerText(QString::fromUtf8("připojeno")));
    EXPECT_EQ(BoxesSaying(kRefusedNames), 1);
}

TEST_F(ScannerRestore, ARadioThatRefusesTheBandNeverStallsTheWindow)
{
    // The card has no 5 GHz band; the settings choose one.
    Open(TAppTestRig::kThreeAccessPoints + QStringLiteral("bands 2ghz-b\n"));
    ASSERT_TRUE(WaitForScannerText(QString::fromUtf8("připojeno")));
    const QString bandCommand = QStringLiteral("/interface wireless set wlan1 band=\"5ghz-a/n\"");
    const auto bandChecks = [&] { return FRig->Radio->Recorder().Input().count(bandCommand); };
    TStallProbe probe;

    // The user's start: one check, told in a box.
    Tab().btnRunMeasurement->click();
    EXPECT_EQ(bandChecks(), 1);
    EXPECT_EQ(BoxesSaying(QString::fromUtf8("Karta nepodporuje toto pásmo!")), 1);
    EXPECT_EQ(BoxesSaying(QString::fromUtf8("Nepodařilo se spustit scan. Zkus to znovu")), 1);
    EXPECT_EQ(FWindow->Supervisor().WantedMikrotikState(), msConnected);

    // A wanted scan restored by the ticks: five quiet checks an attempt, one
    // attempt at a time, and the next once it has ended.
    FWindow->Supervisor().SetWantedMikrotikState(msScan);
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return bandChecks() >= 7; }, 40000)) << bandChecks();
    EXPECT_LT(probe.LongestMs(), 1000);
    EXPECT_EQ(ScannerState(), msConnected);
    const QStringList log = ErrorLogLines();
    EXPECT_EQ(log.filter(QString::fromUtf8("Pokouším se spustit scan...")).size(), 3)
        << log.join("\n").toStdString();
    for (const QString& line : log)
        EXPECT_FALSE(line.endsWith(QStringLiteral("] - "))) << "an empty note in the error log";
    EXPECT_EQ(BoxesSaying(QString::fromUtf8("Karta nepodporuje toto pásmo!")), 1);
}

TEST_F(ScannerRestore, AControllerReplacedAfterTenFailedReconnectsTakesTheRescanSetting)
{
    Open(TAppTestRig::kThreeAccessPoints, [](TNastaveni& settings) {
        settings.MikrotikList[0].Port = QStringLiteral("1");
        settings.DisableMikrotikAutoRestart = true;
    });
    TScannerSupervisor& scanner = FWindow->Supervisor().Scanner();
    const TMikrotikController* first = scanner.Controller();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->RescanCount(), -1);
    scanner.SetReconnectCounter(TInstrumentSupervisor::kReconnectLimit);
    ASSERT_TRUE(TAppTestRig::WaitUntil(
        [&] { return scanner.ReconnectCounter() < TInstrumentSupervisor::kReconnectLimit; }, 5000));
    ASSERT_NE(scanner.Controller(), nullptr);
    EXPECT_EQ(scanner.Controller()->RescanCount(), -1);
}
