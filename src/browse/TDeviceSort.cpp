#include "browse/TDeviceSort.h"

#include "browse/DeviceTexts.h"

#include <algorithm>

bool TDeviceSort::Click(int column)
{
    if (column != dcMac && column != dcSsid && column != dcFreq)
        return false;
    if (FSorted == 0)
        FSorted = -(column + 1);
    else if (Column() != column)
        FSorted = column + 1;
    else
        FSorted = -FSorted;
    return true;
}

void TDeviceSort::Sort(std::vector<TZarizeni>& devices) const
{
    const int column = Column();
    if (column < 0)
        return;
    const bool descending = Descending();
    std::stable_sort(
        devices.begin(), devices.end(), [column, descending](const TZarizeni& a, const TZarizeni& b) {
            const int order = QString::compare(
                DeviceCellText(a, column, false), DeviceCellText(b, column, false), Qt::CaseInsensitive);
            return descending ? order > 0 : order < 0;
        });
}
