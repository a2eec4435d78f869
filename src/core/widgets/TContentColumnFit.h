#pragma once

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

class QTableView;

// Keeps the columns of a list whose widths the user has not set as wide as
// what they show: when the list first shows, and whenever rows arrive or
// change, scroll into view or the header texts change, each column is widened
// to its header, its sample text and the rows in view, status pictures and
// row fonts included. Columns are never narrowed, so a filling list does not
// jump. The last visible column takes the width that is left, but never less
// than it needs itself. A column the user resizes is left alone from then on;
// only those resizes reach onUserResize.
class TContentColumnFit : public QObject
{
public:
    // minimumTexts: column -> a text the column is always wide enough for.
    TContentColumnFit(QTableView* view, QMap<int, QString> minimumTexts, std::function<void()> onUserResize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ScheduleFit();
    void Fit();
    // What the column's header, sample text and rows in view need.
    int ContentWidth(int column) const;
    int LastVisibleColumn() const;
    void SetWidth(int column, int width);
    void SectionResized(int column, int newSize);

    QTableView* FView;
    // Kept apart: events still arrive while the view is being destroyed,
    // when it can no longer be asked for its viewport.
    QWidget* FViewport;
    QMap<int, QString> FMinimumTexts;
    std::function<void()> FOnUserResize;
    // The widest content each column has shown so far.
    QMap<int, int> FNeeded;
    QSet<int> FUserSized;
    bool FShown = false;
    bool FFitScheduled = false;
    bool FResizing = false;
};
