/*
 * Overrides setCurrentIndex and both select overloads so they do nothing while FZmenaDat is set. A
 * TZmenaDat guard sets the flag when it is constructed and clears it when it is destroyed. The
 * flag is a plain bool, not a count, so the first guard to end clears it even if another guard is
 * still alive.
 */
#include "browse/widgets/TFocusLockSelectionModel.h"

TFocusLockSelectionModel::TFocusLockSelectionModel(QAbstractItemModel* model, QObject* parent)
    : QItemSelectionModel(model, parent)
{
}

TFocusLockSelectionModel::TZmenaDat::TZmenaDat(TFocusLockSelectionModel& selection)
    : FSelection(selection)
{
    FSelection.FZmenaDat = true;
}

TFocusLockSelectionModel::TZmenaDat::~TZmenaDat()
{
    FSelection.FZmenaDat = false;
}

void TFocusLockSelectionModel::setCurrentIndex(
    const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    if (!FZmenaDat)
        QItemSelectionModel::setCurrentIndex(index, command);
}

void TFocusLockSelectionModel::select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    if (!FZmenaDat)
        QItemSelectionModel::select(index, command);
}

void TFocusLockSelectionModel::select(
    const QItemSelection& selection, QItemSelectionModel::SelectionFlags command)
{
    if (!FZmenaDat)
        QItemSelectionModel::select(selection, command);
}
