#pragma once

#include "browse/SearchRecords.h"

#include <QString>

// Columns of the search result list, in display order.
enum TSearchColumn {
    scVendor,
    scMac,
    scSsid,
    scRadioName,
    scFreq,
    scLevel,
    scAzimut,
    scDatum,
    scNazevMereni,
    scProvozovatel,
    SearchColumnCount
};

QString SearchColumnHeader(int column);
QString SearchCellText(const TVyhledavani& row, int column);
