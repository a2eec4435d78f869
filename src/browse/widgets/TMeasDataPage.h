#pragma once

#include "browse/BrowseRecords.h"
#include "browse/TDeviceSort.h"
#include "browse/TMeasurementBrowser.h"

#include <QWidget>
#include <vector>

class ICoverageMap;
class IEstimateMap;
class TCoverageMenuItems;
class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class RowNavigationView;
class TDbConnection;
class TNastaveni;
class TFocusLockSelectionModel;
class TRecordListModel;

// The page "Naměřená data": all stored measurements (vslMeasList) and the
// devices of the focused one (vslDeviceList), with adding, renaming,
// deleting, hand-entered devices, clipboard copies, sorting and the device
// detail window. Every change raises the data version; changes of stored
// rows are refused while a run is going on.
class TMeasDataPage : public QWidget
{
    Q_OBJECT

public:
    TMeasDataPage(
        TDbConnection& connection, TNastaveni& settings, QWidget* mainWindow, QWidget* parent = nullptr);

    // The page became the active page: reloads the measurement list when the
    // database holds another number of measurements, a run began or ended
    // recording into one, or the database was replaced.
    void GetMeasList();
    // Shows or hides the column "CNT" by the setting "show_record_count".
    void ShowRecordCountColumn();
    // The database was emptied, restored or exchanged: the lists are rebuilt
    // now when the page is shown, else at its next activation.
    void DatabaseChanged();
    // The list captions with their counts, in the selected language.
    void ShowListCaptions();
    // The map the detail window shows estimates on.
    void SetEstimateMap(IEstimateMap* map) { FEstimateMap = map; }
    // The map that the popup and the detail window show coverage trails on.
    void SetCoverageMap(ICoverageMap* map);

    // Keyboard and popup commands (also for tests).
    void DeleteSelectedMeasurements();
    void AddMeasurement();
    void RenameMeasurement();
    void DeleteDevice();
    void AddDevice();
    void EditDevice();
    void ShowDeviceDetail();
    // 'R', 'S', 'M' or 'C' (position) of the focused device.
    void CopyDeviceValue(char what);

    const std::vector<TMereni>& Measurements() const { return PoleMereni; }
    const std::vector<TZarizeni>& Devices() const { return PoleZarizeni; }
    // Record index of the focused row; -1 without one.
    int FocusedMeasurement() const;
    int FocusedDevice() const;
    // Focuses the measurement (its devices load), then the device row;
    // false when either is not in its list.
    bool FocusStoredDevice(int64_t measurementId, int64_t deviceId);
    // Commands of other parts at the end of the device list's popup.
    void AddDeviceMenuActions(const QList<QAction*>& actions);
    // Commands of other subsystems at the end of the measurement list's popup.
    void AddMeasurementMenuActions(const QList<QAction*>& actions);

    RowNavigationView* vslMeasList;
    RowNavigationView* vslDeviceList;
    QLabel* lblMeasList;
    QLabel* lblDevice;
    QProgressBar* pbCreateDeviceList;
    // The device list's popup, built once: a popup rebuilt on every right
    // click around long-lived actions leaves them unreadable to assistive
    // technology.
    QMenu* pmDeviceList;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLists();
    void FocusedMeasurementChanged();
    void FocusedDeviceChanged();
    void GetDeviceList(int64_t MeasID, bool SpeedUp);
    void ClearDevices();
    void SortByColumn(int column);
    void ShowMeasurementMenu(const QPoint& pos);
    void BuildDeviceMenu();
    void ShowDeviceMenu(const QPoint& pos);
    bool MeasurementKey(int key, Qt::KeyboardModifiers modifiers);
    bool DeviceKey(int key, Qt::KeyboardModifiers modifiers);
    void SetMeasCountLabel(int64_t count);
    // What the list shows, to compare with what is committed.
    TMeasurementListState ShownListState() const;
    // A selected measurement is still recording: the user is told; it is
    // not to be deleted from under its run.
    bool RecordingSelected() const;
    void SetDeviceCountLabel(int64_t count);

    TDbConnection& FConnection;
    TNastaveni& FSettings;
    QWidget* FMainWindow;
    IEstimateMap* FEstimateMap = nullptr;
    TMeasurementBrowser FBrowser;
    std::vector<TMereni> PoleMereni;
    std::vector<TZarizeni> PoleZarizeni;
    TRecordListModel* FMeasModel;
    TRecordListModel* FDeviceModel;
    TFocusLockSelectionModel* FMeasSelection;
    TFocusLockSelectionModel* FDeviceSelection;
    TDeviceSort FSort;
    // The popup's commands that need a focused device.
    QList<QAction*> FFocusedDeviceItems;
    QList<QAction*> FMeasurementCommands;
    TCoverageMenuItems* FCoverageItems = nullptr;
    bool FStale = true;
    // The counts the list captions show.
    int64_t FMeasCount = 0;
    int64_t FDeviceCount = 0;
};
