/*
 * Runs a dialog for one rotator sweep of a single table row. The constructor builds the labels,
 * the polar plot and the Stop button, and starts the sweep only when azimuths combine compass and
 * rotator. Each scan cycle, TakeCycle passes the row's latest observation, or none, to the sweep
 * and then calls ShowState. ShowState copies the sweep's points, best point and state into the
 * plot and labels. Stopping happens through the button or when the dialog is done.
 */
#include "locate/widgets/TfSweep.h"

#include "core/Translation.h"
#include "core/widgets/SelectableLabel.h"
#include "locate/BearingObservation.h"
#include "locate/widgets/TPolarPlot.h"
#include "measurement/ScanDeviceList.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfSweep::TfSweep(const ScanDeviceList& table, int ArrayID, TSweepRotator rotator, bool combinedAzimuth,
    QWidget* parent)
    : QDialog(parent)
    , lblSweepDevice(NewSelectableLabel(this, "lblSweepDevice"))
    , lblSweepState(NewSelectableLabel(this, "lblSweepState"))
    , lblSweepBest(NewSelectableLabel(this, "lblSweepBest"))
    , pltSweep(new TPolarPlot(this))
    , btnSweepStop(new QPushButton(TrText(QStringLiteral("Zastavit")), this))
    , FTable(table)
    , FArrayID(ArrayID)
    , FSweep(std::move(rotator))
{
    setObjectName(QStringLiteral("fSweep"));
    setWindowTitle(TrText(QStringLiteral("Otočení antény")));
    btnSweepStop->setObjectName(QStringLiteral("btnSweepStop"));
    // With auto-default off, pressing Enter in the dialog does not press Stop.
    btnSweepStop->setAutoDefault(false);
    const TScanRlanDevice& device = table.Device(ArrayID);
    // The label is the MAC alone when there is no SSID, and the MAC, two blanks and the SSID
    // otherwise.
    lblSweepDevice->setText(device.Ssid.isEmpty() ? device.Mac : device.Mac + QStringLiteral("  ") + device.Ssid);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSweepDevice);
    layout->addWidget(pltSweep, 1);
    layout->addWidget(lblSweepBest);
    layout->addWidget(lblSweepState);
    layout->addWidget(btnSweepStop, 0, Qt::AlignRight);
    connect(btnSweepStop, &QPushButton::clicked, this, [this] {
        FSweep.Stop();
        ShowState();
    });
    if (combinedAzimuth) {
        FSweep.Start();
        ShowState();
    } else {
        lblSweepState->setText(TrText(QStringLiteral("Otočení antény potřebuje azimut podle KOMPASU a ROTÁTORU.")));
        btnSweepStop->setEnabled(false);
    }
}

void TfSweep::TakeCycle()
{
    // Cycles arriving before the sweep starts or after it ends are ignored.
    if (!FSweep.Running())
        return;
    std::optional<TRlanRecord> observation;
    // A row index past the end, an offline device or a device with no records passes an empty
    // observation. The sweep then gets a cycle in which nothing was heard.
    if (FArrayID < FTable.Count()) {
        const TScanRlanDevice& device = FTable.Device(FArrayID);
        if (device.Online && device.RlanRecordsCounter > 0)
            observation = device.RlanRecords[static_cast<size_t>(device.RlanRecordsCounter - 1)];
    }
    FSweep.TakeCycle(observation);
    ShowState();
}

void TfSweep::ShowState()
{
    const std::optional<TSweepPoint> best = FSweep.Best();
    pltSweep->SetPoints(FSweep.Points(), best);
    // The best-direction line is only rewritten when the best point has a bearing, so otherwise it
    // keeps its earlier text.
    if (best && HasBearing(best->Azimut))
        lblSweepBest->setText(TrFormat(QStringLiteral("Nejlepší směr: %d° (%d dBm)"),
            { static_cast<int>(BearingDegrees(best->Azimut)), best->Level }));
    switch (FSweep.State()) {
    case TRotatorSweep::TState::Turning:
    case TRotatorSweep::TState::Listening:
        // The step shown is the number of points so far plus one, out of the full turn divided by
        // kStepDegrees.
        lblSweepState->setText(TrFormat(QStringLiteral("Otáčím anténu: krok %d z %d"),
            { static_cast<int>(FSweep.Points().size()) + 1, 360 / TRotatorSweep::kStepDegrees }));
        break;
    case TRotatorSweep::TState::ReturningToBest:
        lblSweepState->setText(TrText(QStringLiteral("Natáčím anténu do nejlepšího směru")));
        break;
    case TRotatorSweep::TState::Done:
        lblSweepState->setText(TrText(QStringLiteral("Hotovo: nejlepší směr je uložen jako měření.")));
        break;
    case TRotatorSweep::TState::Failed:
        switch (FSweep.Failure()) {
        case TRotatorSweep::TFailure::RotatorStuck:
            lblSweepState->setText(TrText(QStringLiteral("Rotátor se neotočil.")));
            break;
        case TRotatorSweep::TFailure::NotHeard:
            lblSweepState->setText(TrText(QStringLiteral("Zařízení nebylo slyšet v žádném směru.")));
            break;
        case TRotatorSweep::TFailure::NoAzimuth:
            lblSweepState->setText(TrText(QStringLiteral("Měření nemají azimut.")));
            break;
        case TRotatorSweep::TFailure::Stopped:
        case TRotatorSweep::TFailure::None:
            lblSweepState->setText(TrText(QStringLiteral("Zastaveno.")));
            break;
        }
        break;
    case TRotatorSweep::TState::Idle:
        break;
    }
    // Stop is enabled only while the sweep runs, so it goes grey once the sweep is done, fails or
    // is stopped.
    btnSweepStop->setEnabled(FSweep.Running());
}

void TfSweep::done(int result)
{
    // Accept, reject and closing the window all pass through done, so any way of closing stops the
    // sweep first.
    FSweep.Stop();
    QDialog::done(result);
}
