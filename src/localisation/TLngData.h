#pragma once

#include <QList>
#include <QString>

// One row of a language file's table DATA. A text row (empty form name) is
// looked up by its name or its Czech wording; a property row addresses one
// text property of one named component of one window.
struct TLngData
{
    qint64 DbId = -1;
    QString FormFrame_Name;
    QString Component_Name;
    QString Class_Name;
    QString Property_Name;
    QString Value_Original;
    bool Original_Changed = false;
    QString Value_Translated;
    // UPD_TS of the stored row, ISO 8601; empty when not stored.
    QString LastChange;
    // 1 text row, 0 property row, -1 not known.
    int IsConstant = -1;

    bool operator==(const TLngData&) const = default;
};

// Rows in file order (by ID).
using TLngDataList = QList<TLngData>;
