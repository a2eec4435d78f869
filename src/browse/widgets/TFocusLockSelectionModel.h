#pragma once

#include <QItemSelectionModel>

// The selection of a list that loads after each focus change: while
// ZmenaDat is set (the handling of the last focus change still runs and lets
// the interface process events) the focus and the selection stay where they
// are, so the list never shows one row focused and another row's data loaded.
class TFocusLockSelectionModel : public QItemSelectionModel
{
    Q_OBJECT

public:
    explicit TFocusLockSelectionModel(QAbstractItemModel* model, QObject* parent = nullptr);

    bool ZmenaDat() const { return FZmenaDat; }

    // Sets ZmenaDat for the life of the object: the focus-changed handling.
    class TZmenaDat
    {
    public:
        explicit TZmenaDat(TFocusLockSelectionModel& selection);
        ~TZmenaDat();
        TZmenaDat(const TZmenaDat&) = delete;
        TZmenaDat& operator=(const TZmenaDat&) = delete;

    private:
        TFocusLockSelectionModel& FSelection;
    };

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;

private:
    bool FZmenaDat = false;
};
