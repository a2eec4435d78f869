/*
 * Shows one live-table entry. ZobrazInformaceOZarizeni turns the entry into display texts through
 * DescribeSelectedDevice, then writes them to the labels, the gauge and the text colour. Reset
 * returns everything to the empty state. Labels and colour are changed only when they differ, so
 * frequent refreshes leave unchanged widgets untouched.
 */
#include "VybranyPanel.h"

#include "core/Translation.h"
#include "core/ValueText.h"
#include "measurement/ScanDeviceList.h"
#include "measurement/SelectedDeviceTexts.h"
#include "settings/TNastaveni.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace {

void SetTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

QLabel* NewLabel(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    // Values can be selected with the mouse for copying.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

VybranyPanel::VybranyPanel(const ScanDeviceList& table, const TNastaveni& settings, QWidget* parent)
    : QWidget(parent)
    , FTable(table)
    , FSettings(settings)
    , FMac(NewLabel(QStringLiteral("lblVybranyMac"), this))
    , FSsid(NewLabel(QStringLiteral("lblVybranySsid"), this))
    , FRadioName(NewLabel(QStringLiteral("lblVybranyRadioName"), this))
    , FFreq(NewLabel(QStringLiteral("lblVybranyFreq"), this))
    , FLevel(NewLabel(QStringLiteral("lblVybranyLevel"), this))
    , FAzimuth(NewLabel(QStringLiteral("lblVybranyAzimut"), this))
    , FGauge(new QProgressBar(this))
{
    setObjectName(QStringLiteral("VybranyPanel"));
    FGauge->setObjectName(QStringLiteral("pbVybranyLevel"));
    // QProgressBar ignores values outside 0..kLevelGaugeMaximum, so texts.Gauge must fall within
    // that range.
    FGauge->setRange(0, kLevelGaugeMaximum);
    FGauge->setTextVisible(false);
    QFont big = FLevel->font();
    // The level is shown three times larger and bold. The minimum width fits "-100", so the label
    // keeps its width as the level changes length.
    big.setPointSize(big.pointSize() * 3);
    big.setBold(true);
    FLevel->setFont(big);
    FLevel->setMinimumWidth(FLevel->fontMetrics().horizontalAdvance(QStringLiteral("-100")));
    FLevel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* fields = new QFormLayout;
    fields->addRow(TrText(QStringLiteral("MAC")), FMac);
    fields->addRow(TrText(QStringLiteral("SSID")), FSsid);
    fields->addRow(TrText(QStringLiteral("RADIONAME")), FRadioName);
    fields->addRow(TrText(QStringLiteral("FREQ")), FFreq);
    auto* azimuth = new QFormLayout;
    azimuth->addRow(TrText(QStringLiteral("AZIMUT")), FAzimuth);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addWidget(FLevel);
    layout->addWidget(FGauge, 1);
    layout->addLayout(azimuth);
    // Reset sets the initial texts and colour. FTextColor starts as an invalid QColor, so this
    // first colour is always applied.
    Reset();
}

void VybranyPanel::ZobrazInformaceOZarizeni(int ArrayID, bool MaxValue)
{
    // Ids outside the table are ignored, and the panel keeps what it showed.
    if (ArrayID < 0 || ArrayID >= FTable.Count())
        return;
    const TSelectedDeviceTexts texts = DescribeSelectedDevice(FTable.Device(ArrayID), MaxValue);
    SetTextIfChanged(FMac, texts.Mac);
    SetTextIfChanged(FSsid, texts.Ssid);
    SetTextIfChanged(FRadioName, texts.RadioName);
    SetTextIfChanged(FFreq, texts.Freq);
    // Without a level, the level, gauge and azimuth keep their previous values rather than being
    // cleared.
    if (texts.HasLevel) {
        SetTextIfChanged(FLevel, texts.Level);
        FGauge->setValue(texts.Gauge);
        SetTextIfChanged(FAzimuth, texts.Azimuth);
    }
    // The text colour follows the entry's online or offline state.
    const QString colorText = texts.Online ? FSettings.ScanOnlineTextColorHex : FSettings.ScanOfflineTextColorHex;
    NastavBarvuInformacnichIndikatoru(HexTextToColor(colorText, Qt::red));
}

void VybranyPanel::Reset()
{
    for (QLabel* label : { FMac, FSsid, FRadioName, FFreq })
        SetTextIfChanged(label, QString());
    SetTextIfChanged(FLevel, QStringLiteral("-"));
    SetTextIfChanged(FAzimuth, QStringLiteral("-"));
    FGauge->setValue(0);
    NastavBarvuInformacnichIndikatoru(HexTextToColor(FSettings.ScanOfflineTextColorHex, Qt::red));
}

void VybranyPanel::NastavBarvuInformacnichIndikatoru(const QColor& color)
{
    // FTextColor holds the last colour applied. An equal colour skips the six palette updates.
    if (color == FTextColor)
        return;
    FTextColor = color;
    for (QLabel* label : { FMac, FSsid, FRadioName, FFreq, FLevel, FAzimuth }) {
        // Each label gets its own palette copy, with only WindowText changed.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
}
