#pragma once

#include "core/DeviceRecords.h"

#include <QColor>

// What the live list's rows show of the live table. The table owns its model
// and the model reads the table only through this, so the two do not include
// each other.
class IScanListRows
{
public:
    virtual ~IScanListRows() = default;
    virtual const TScanRlanDevice& Device(int ArrayID) const = 0;
    // The row colour of an online device on this frequency.
    virtual QColor SetScanListRowColor(int DeviceFreq, const QColor& DefaultColor) const = 0;
};
