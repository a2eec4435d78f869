#pragma once

#include "core/widgets/RowNavigationView.h"

#include <QElapsedTimer>

// The operator and vendor lists: typing goes to the first row whose first
// cell agrees with what was typed (IncrementalSearchMatches). Keys typed in
// quick succession add up; a new search starts below the focused row, so
// pressing one letter again goes on to the next row with it.
class TRegistryListView : public RowNavigationView
{
    Q_OBJECT

public:
    explicit TRegistryListView(QWidget* parent = nullptr);

    void keyboardSearch(const QString& search) override;

private:
    QString FTyped;
    QElapsedTimer FLastKey;
};
