#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class TNastaveni;
class WatchDeviceList;
class WatchListView;

// The watch list on screen: its caption "lblWatchList", the list and the
// buttons beside it, with the list's menu (hide, show, empty, CSV export and
// import). Column widths go to the settings as the user changes them.
class WatchListPanel : public QWidget
{
    Q_OBJECT

public:
    WatchListPanel(WatchDeviceList& list, TNastaveni& settings, QWidget* parent = nullptr);

    WatchListView* List() const;

    // "Přidat zařízení ...": the add dialog, then one entry per MAC line.
    void AddWatch();
    // "Uprav zařízení ...": the edit dialog for a row.
    void EditWatch(int row);
    // Asks first; No is the default.
    void DeleteWatch(int row);
    void HideFocusedRow();
    void ExportCsv();
    void ImportCsv();
    // Enables the buttons that fit the selection.
    void UpdateWatchButtons();

signals:
    // "Zobraz na mapě": the map is to show the point named by the MAC.
    void ShowOnMap(const QString& mac);

private:
    QPushButton* NewButton(const QString& objectName, const QString& text);
    void RequestShowOnMap();

    WatchDeviceList& FList;
    QLabel* lblWatchList;
    WatchListView* vslWatchList;
    QPushButton* btnAddWatch;
    QPushButton* btnEditWatch;
    QPushButton* btnHideFilled;
    QPushButton* btnShowHidden;
    QPushButton* btnShowOnMap;
};
