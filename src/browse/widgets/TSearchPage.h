#pragma once

#include "browse/SearchCriteria.h"
#include "browse/SearchRecords.h"
#include "browse/TSearchResultKeys.h"
#include "browse/TSearchSort.h"

#include <QWidget>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class ICoverageMap;
class QLineEdit;
class QMenu;
class QPushButton;
class RowNavigationView;
class TCheckedDatePicker;
class TCoverageMenuItems;
class TDbConnection;
class TNastaveni;
class TPageUpDown;
class TRecordListModel;
class TSearchResultReader;

// The page "Vyhledávat v databázi": device rows of the whole database found
// by date, measurement name, frequency, MAC, SSID, radio name, operator and
// distance from a point, 2000 to a page, newest first. The page keeps the
// criteria of the last search, so that the exports and the map read all of
// its rows (AllResults) with one query, whatever the filters show meanwhile,
// and the keys of its rows in the list's order, so that a page is read by
// its keys.
class TSearchPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 2000;

    TSearchPage(
        TDbConnection& connection, TNastaveni& settings, QWidget* mainWindow, QWidget* parent = nullptr);
    ~TSearchPage() override;

    // "Vyhledat": a new search from page 1. ChangePage keeps the criteria.
    void SearchRecords();
    void ChangePage(int page);

    // The rows of the page shown (PoleVysledkuHledani) and the focused one (-1 for none).
    const std::vector<TVyhledavani>& Results() const { return PoleVysledkuHledani; }
    int FocusedResult() const;
    // Rows of the last search over all pages, and a reader of all of them
    // on the main transaction (the caller commits when done); nullptr
    // before the first search.
    int64_t TotalCount() const { return FTotalCount; }
    std::unique_ptr<TSearchResultReader> AllResults() const;
    // 'R', 'S', 'M' or 'C' (position) of the focused row.
    void CopyResultValue(char what);
    // The page as before its first search: no rows, no pager, and nothing
    // for the exports and the map (the database was emptied, or a new
    // search failed).
    void ForgetSearch();
    // The result caption with its count and the pager's caption, in the
    // selected language (also after a language change).
    void ShowResultCaptions();
    // The map that the popup and the detail window show coverage trails on.
    void SetCoverageMap(ICoverageMap* map);

    TCheckedDatePicker* dtpDatumOd;
    TCheckedDatePicker* dtpDatumDo;
    QLineEdit* edtSearchMeasName;
    QLineEdit* edtFreq;
    QLineEdit* edtMac;
    QLineEdit* edtSsid;
    QLineEdit* edtRadioname;
    QCheckBox* chkJenProvozovatel;
    QLineEdit* edtProvozovatel;
    QComboBox* cbbCoordLat;
    QLineEdit* edtCoordLat;
    QComboBox* cbbCoordLong;
    QLineEdit* edtCoordLong;
    QLineEdit* edtCoordRad;
    QPushButton* btnSearchRecords;
    QLabel* lblSearchResultCount;
    QLabel* lblSrchCount;
    QLineEdit* edtSearchPage;
    TPageUpDown* myudSearchPage;
    RowNavigationView* vslSearchResults;
    // The result list's popup; other parts add their commands to it.
    QMenu* pmSearchList;

signals:
    // Ctrl + double click: the device row in "Naměřená data".
    void ShowInMeasData(int64_t measurementId, int64_t deviceId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildFilters();
    void BuildList();
    TSearchFilter Filter() const;
    void OnlyOperatorToggled(bool only);
    void FreqEdited(const QString& text);
    void btnSearchRecordsClick(bool pageChange);
    void LoadPage();
    void ClearResults();
    void SetPagerVisible(bool visible);
    void ShowPageCaption();
    void PageEditEntered();
    void SortByColumn(int column);
    void OpenResult(const QModelIndex& index);
    bool ResultKey(int key, Qt::KeyboardModifiers modifiers);
    // Next (+1) or previous (-1) page from the end of the list; false when
    // there is none.
    bool TurnPage(int direction);
    bool PagerVisible() const;

    TDbConnection& FConnection;
    TNastaveni& FSettings;
    QWidget* FMainWindow;
    TCoverageMenuItems* FCoverageItems;
    std::vector<TVyhledavani> PoleVysledkuHledani;
    TRecordListModel* FModel;
    TSearchSort FSort;
    TSearchCriteria FCriteria;
    TSearchResultKeys FKeys;
    bool FSearched = false;
    int64_t FTotalCount = 0;
    QList<QWidget*> FNotOperatorFilters;
};
