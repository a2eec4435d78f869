/*
 * Keeps the measurement tab's three radio combos in step with the settings. The band and range
 * combos write every text change straight into the settings. The profile combo is read only when
 * the user activates it, and that pauses the status timer around a reconnect of the scanner
 * thread. The two fill methods block the combos' signals, so items passing by during a refill
 * never overwrite the stored choice, and they write back what ends up selected. The tab's data-log
 * request flips the scanner controller's log-to-file flag.
 */
#include "TRadioChoice.h"

#include "TMeasurementTab.h"
#include "core/QuietErrorLog.h"
#include "profiles/BandLists.h"
#include "recording/TStatusTimer.h"
#include "recording/TWorkerSupervisor.h"
#include "scanner/TMikrotikController.h"
#include "settings/TNastaveni.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <stdexcept>

namespace {

// Selects the stored text, else the first item, and returns what is selected.
QString SelectStoredItem(QComboBox* combo, const QStringList& items, const QString& stored)
{
    combo->clear();
    combo->addItems(items);
    const int index = combo->findText(stored);
    // A stored text that is missing falls back to index 0, or to -1 when the list is empty. For
    // example, stored "B" in items "A","B" selects index 1. Stored "C" selects "A", and "A" then
    // replaces the stored value.
    combo->setCurrentIndex(index >= 0 ? index : (items.isEmpty() ? -1 : 0));
    return combo->currentText();
}

} // namespace

TRadioChoice::TRadioChoice(TNastaveni& settings, TWorkerSupervisor& workers, TStatusTimer& timer,
    TMeasurementTab& tab, QObject* parent)
    : QObject(parent)
    , FSettings(settings)
    , FWorkers(workers)
    , FTimer(timer)
    , FTab(tab)
{
    // Qt emits activated only on a user's choice, never on setCurrentIndex, so the fill methods
    // cannot trigger a reconnect.
    connect(FTab.cbbMikrotik, &QComboBox::activated, this, &TRadioChoice::MikrotikComboSelected);
    // currentTextChanged also fires on programmatic changes, which is why FillBandCombos blocks
    // these two combos while it refills them.
    connect(FTab.cbbBand, &QComboBox::currentTextChanged, this,
        [this](const QString& text) { FSettings.SelFreqBand = text; });
    connect(FTab.cbbFreqRange, &QComboBox::currentTextChanged, this,
        [this](const QString& text) { FSettings.SelFreqRange = text; });
    connect(&FTab, &TMeasurementTab::DataLoggingToggleRequested, this, &TRadioChoice::ToggleDataLogging);
}

void TRadioChoice::FillBandCombos()
{
    // The stored choice is read while the lists fill, not the items passing by.
    const QSignalBlocker blockBand(FTab.cbbBand);
    const QSignalBlocker blockRange(FTab.cbbFreqRange);
    FSettings.SelFreqBand
        = SelectStoredItem(FTab.cbbBand, SplitListItems(FSettings.MikrotikBandCombo), FSettings.SelFreqBand);
    FSettings.SelFreqRange = SelectStoredItem(
        FTab.cbbFreqRange, SplitListItems(FSettings.MikrotikFreqCombo), FSettings.SelFreqRange);
}

void TRadioChoice::FillMikrotikCombo()
{
    QComboBox* combo = FTab.cbbMikrotik;
    const QString selected = FSettings.SelMikDevName;
    const QSignalBlocker block(combo);
    combo->clear();
    for (const TMikDev& profile : FSettings.MikrotikList)
        combo->addItem(profile.Name);
    // A name that is no longer a profile gives index -1, so nothing is selected; unlike the band
    // combos, SelMikDevName itself is left as it was.
    combo->setCurrentIndex(combo->findText(selected));
}

void TRadioChoice::MikrotikComboSelected()
{
    const QString name = FTab.cbbMikrotik->currentText();
    FTimer.DisableTimer();
    // An empty or unlisted name clears both the selection and the stored name, and lets the
    // scanner warn about a missing profile again.
    if (FTab.cbbMikrotik->findText(name) < 0 || name.isEmpty()) {
        FTab.cbbMikrotik->setCurrentIndex(-1);
        FSettings.SelMikDevName.clear();
        FWorkers.Scanner().AllowMissingProfileWarning();
    } else {
        FSettings.SelMikDevName = name;
    }
    // Both branches mute the failure sound and reconnect, so even a cleared choice drops the
    // current connection.
    FWorkers.MuteMikrotikFailureSound();
    FWorkers.Scanner().ReconectMikrotikThread();
    FTimer.EnableTimer();
}

void TRadioChoice::ToggleDataLogging()
{
    try {
        TMikrotikController* controller = FWorkers.Scanner().Controller();
        if (!controller)
            throw std::runtime_error("no scanner controller");
        // Reads the current flag and writes its negation, so each request flips the log on or off.
        controller->SetLogDataToFile(!controller->LogDataToFile());
    } catch (const std::exception&) {
        // Any std::exception from the controller ends here too; it is only logged, and the user
        // sees nothing.
        WriteErrorLogQuietly(QStringLiteral("Nepodařilo se změnit nastavení logování dat z MIKROTIKU!"));
    }
}
