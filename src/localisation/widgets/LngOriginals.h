#pragma once

#include "localisation/TLngData.h"
#include "localisation/TRule.h"

#include <QString>

class QWidget;

// Collects the Czech texts of the window that holds the control as property
// rows (translation empty), for a new or refreshed language file: captions
// and hints, combo and list lines, menu items, pages, list columns and
// status panels. A component is collected when no allowed rules are given
// (or one matches) and no forbidden rule matches. Returns the failure text,
// empty on success.
QString WinControl_ScanOriginals(QWidget* control, const TRuleList* allowed, const TRuleList* forbidden,
    TLngDataList& buffer);
