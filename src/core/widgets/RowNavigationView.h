#pragma once

#include <QTableView>

// A row list whose Home and End keys go to the first and last visible row
// and whose mouse wheel moves the selection to the next or previous visible
// row (towards the user: down). Hidden rows are skipped.
class RowNavigationView : public QTableView
{
    Q_OBJECT

public:
    explicit RowNavigationView(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void FocusRow(int row);
    int FirstVisibleRow(int from, int step) const;
};
