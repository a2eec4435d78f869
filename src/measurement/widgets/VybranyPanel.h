#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class QProgressBar;
class ScanDeviceList;
class TNastaveni;

// The selected-device panel above the live list: MAC, SSID, radio name and
// frequency of one entry, its level in big digits with a gauge, and the
// azimuth. Labels are written only when their text changes.
class VybranyPanel : public QWidget
{
    Q_OBJECT

public:
    VybranyPanel(const ScanDeviceList& table, const TNastaveni& settings, QWidget* parent = nullptr);

    void ZobrazInformaceOZarizeni(int ArrayID, bool MaxValue);
    // After a run: empty texts, "-" for level and azimuth, gauge 0, offline colour.
    void Reset();

private:
    void NastavBarvuInformacnichIndikatoru(const QColor& color);

    const ScanDeviceList& FTable;
    const TNastaveni& FSettings;
    QLabel* FMac;
    QLabel* FSsid;
    QLabel* FRadioName;
    QLabel* FFreq;
    QLabel* FLevel;
    QLabel* FAzimuth;
    QProgressBar* FGauge;
    QColor FTextColor;
};
