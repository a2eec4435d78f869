#pragma once

#include "core/widgets/RowNavigationView.h"

class WatchListModel;

// "vslWatchList": Insert or the keypad plus asks for a new entry, Delete or
// the keypad minus for deleting the focused one, Enter for editing it.
class WatchListView : public RowNavigationView
{
    Q_OBJECT

public:
    explicit WatchListView(QWidget* parent = nullptr);

    void SetWatchListModel(WatchListModel* model);
    // The focused row, -1 when none.
    int FocusedRow() const;
    // Brings a row into the middle of the view.
    void ScrollToRow(int row);

signals:
    void AddRequested();
    void EditRequested(int row);
    void DeleteRequested(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SyncHiddenRows();

    WatchListModel* FModel = nullptr;
};
