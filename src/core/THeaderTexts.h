#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

// Column header texts and hints set from outside a list model (a language
// file's column rows); they replace the model's own headers.
class THeaderTexts
{
public:
    // Only texts (display) and hints (tool tip) of the columns 0 to
    // columnCount - 1 are kept; false for anything else.
    bool Set(Qt::Orientation orientation, int section, int columnCount, int role, const QVariant& value);
    // The text set for the column and role, or an invalid QVariant.
    QVariant Get(Qt::Orientation orientation, int section, int role) const;

private:
    QHash<qint64, QString> FTexts;
};
