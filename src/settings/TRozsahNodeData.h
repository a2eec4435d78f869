#pragma once

#include <QColor>
#include <QList>
#include <QString>

// One row of the settings dialog's rule grid (the rule text of one
// frequency colour rule, as the user edits it).
struct TRozsahNodeData
{
    QColor Barva;
    QString Frekvence;
    QString Popis;
    // Relative to the program folder, or a full path outside it; empty for none.
    QString Zvuk;
    bool ZvukWatchlist = true;
    bool ZvukScanSnoop = true;

    bool operator==(const TRozsahNodeData&) const = default;
};

using TRozsahNodeList = QList<TRozsahNodeData>;
