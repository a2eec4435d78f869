/*
 * Sorts the device list by the remembered column and direction of TColumnSort.
 */
#include "browse/TDeviceSort.h"

#include "browse/DeviceTexts.h"

#include <algorithm>

bool TDeviceSort::Sorts(int column) const
{
    return column == dcMac || column == dcSsid || column == dcFreq;
}

void TDeviceSort::Sort(std::vector<TZarizeni>& devices) const
{
    const int column = Column();
    // With nothing sorted yet, the list keeps its load order.
    if (column < 0)
        return;
    const bool descending = Descending();
    // stable_sort keeps rows with equal texts in their previous order.
    std::stable_sort(
        devices.begin(), devices.end(), [column, descending](const TZarizeni& a, const TZarizeni& b) {
            const int order = QString::compare(
                DeviceCellText(a, column, false), DeviceCellText(b, column, false), Qt::CaseInsensitive);
            // Descending turns the test around, so the comparison is made only once.
            return descending ? order > 0 : order < 0;
        });
}
