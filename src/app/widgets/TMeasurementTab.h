#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class ScanDeviceList;
class ScanListPage;
class TLiveLocate;
class TNastaveni;
class TSpinnerPicture;
class VybranyPanel;
class WatchDeviceList;
class WatchListPanel;

// The measurement tab: the scanner profile, band and range combos, the
// measurement name, the two start buttons with the running-measurement
// picture, the selected-device panel with the live list, and the watch list
// with its buttons and menu.
// It holds the controls; the main window and the run coordinator drive them.
class TMeasurementTab : public QWidget
{
    Q_OBJECT

public:
    TMeasurementTab(ScanDeviceList& liveTable, WatchDeviceList& watchList, TNastaveni& settings,
        QWidget* parent = nullptr);

    QComboBox* cbbMikrotik;
    QComboBox* cbbBand;
    QComboBox* cbbFreqRange;
    QLineEdit* edtMeasName;
    QPushButton* btnRunMeasurement;
    QPushButton* btnSnooper;
    TSpinnerPicture* imgAnimMeas;
    QLabel* lblDbm;
    // Shown while a stopped run waits for the database to be saved.
    QLabel* lblRunWaiting;
    QLabel* lblScanList;
    WatchListPanel* pnlWatchList;
    QSplitter* splWatchList;

    ScanListPage* LivePage() const { return FLivePage; }
    // The selected device's estimate under the panel.
    TLiveLocate* LiveLocate() const { return FLiveLocate; }
    VybranyPanel* Panel() const;
    // The selected-device panel's level gauge and azimuth label.
    QProgressBar* LevelGauge() const;
    QLabel* AzimuthLabel() const;
    // The live list's caption, with its number of rows while a run counts them.
    void ShowScanListCaption();
    void ShowScanListCount(int rows);

signals:
    // A double click on the "dBm" label.
    void DataLoggingToggleRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScanListPage* FLivePage;
    TLiveLocate* FLiveLocate;
};
