/*
 * Lets the user choose how the GPS is read, from a serial port or from gpsd, and moves both setups
 * between TNastaveni and the controls. Load fills both setups and checks the stored source, and
 * UpdateEnabledControls then enables only that source's controls. Save writes both setups back
 * together with the choice. User edits to either setup, and clicks on the source buttons, are
 * passed on as SourceChanged.
 */
#include "TGpsSourcePage.h"

#include "TComPortBox.h"
#include "core/NamedObject.h"
#include "core/Translation.h"
#include "instruments/TGpsdSetup.h"
#include "settings/TNastaveni.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

TGpsSourcePage::TGpsSourcePage(const QStringList& ports, QWidget* parent)
    : QWidget(parent)
    , rbGpsSerial(Named(new QRadioButton(TrText(QStringLiteral("Sériový port")), this), "rbGpsSerial"))
    , rbGpsGpsd(Named(
          new QRadioButton(TrText(QStringLiteral("gpsd (přijímač sdílený v počítači)")), this), "rbGpsGpsd"))
    , FPort(new TComPortBox(QStringLiteral("Gps"), ports, this))
    , edtGpsdHost(Named(new QLineEdit(this), "edtGpsdHost"))
    , spnGpsdPort(Named(new QSpinBox(this), "spnGpsdPort"))
{
    setObjectName(QStringLiteral("tsGps"));
    spnGpsdPort->setRange(1, 65535);
    auto* gpsd = new QFormLayout;
    auto* hostLabel = Named(new QLabel(TrText(QStringLiteral("Počítač:")), this), "lblGpsdHost");
    auto* portLabel = Named(new QLabel(TrText(QStringLiteral("Port:")), this), "lblGpsdPort");
    hostLabel->setBuddy(edtGpsdHost);
    portLabel->setBuddy(spnGpsdPort);
    gpsd->addRow(hostLabel, edtGpsdHost);
    gpsd->addRow(portLabel, spnGpsdPort);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rbGpsSerial);
    layout->addWidget(FPort);
    layout->addWidget(rbGpsGpsd);
    layout->addLayout(gpsd);
    layout->addStretch();

    // A click on a source button first swaps which controls are enabled and then reports the
    // change.
    for (QRadioButton* source : { rbGpsSerial, rbGpsGpsd })
        connect(source, &QRadioButton::clicked, this, [this] {
            UpdateEnabledControls();
            emit SourceChanged();
        });
    connect(FPort, &TComPortBox::SetupChanged, this, &TGpsSourcePage::SourceChanged);
    connect(FPort, &TComPortBox::ParityChanged, this, &TGpsSourcePage::SourceChanged);
    connect(edtGpsdHost, &QLineEdit::textEdited, this, &TGpsSourcePage::SourceChanged);
    connect(spnGpsdPort, &QSpinBox::valueChanged, this, &TGpsSourcePage::SourceChanged);
}

void TGpsSourcePage::Load(const TNastaveni& settings)
{
    FPort->Load(settings.GPSSetupStr);
    (settings.GpsFromGpsd ? rbGpsGpsd : rbGpsSerial)->setChecked(true);
    // If the stored gpsd text does not parse as valid, the host is still shown as parsed and the
    // port falls back to the default gpsd port.
    const TGpsdSetup gpsd = TGpsdSetup::Parse(settings.GpsdSetupStr);
    edtGpsdHost->setText(gpsd.Host);
    // setValue would emit valueChanged and so SourceChanged; blocking it keeps Load silent.
    // setText does not emit textEdited, so the host needs no blocker.
    const QSignalBlocker block(spnGpsdPort);
    spnGpsdPort->setValue(gpsd.Valid() ? gpsd.Port : TGpsdSetup::kDefaultPort);
    UpdateEnabledControls();
}

void TGpsSourcePage::Save(TNastaveni& settings) const
{
    settings.GPSSetupStr = FPort->SetupText();
    settings.GpsFromGpsd = rbGpsGpsd->isChecked();
    // The host is trimmed, so stray spaces typed around it are not stored.
    settings.GpsdSetupStr = TGpsdSetup { edtGpsdHost->text().trimmed(), spnGpsdPort->value() }.Text();
}

void TGpsSourcePage::UpdateEnabledControls()
{
    // The controls of the source not chosen stay filled but disabled.
    FPort->setEnabled(rbGpsSerial->isChecked());
    edtGpsdHost->setEnabled(rbGpsGpsd->isChecked());
    spnGpsdPort->setEnabled(rbGpsGpsd->isChecked());
}
