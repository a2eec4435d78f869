#pragma once

#include <QWidget>

class ScanDeviceList;
class ScanListView;
class TNastaveni;
class VybranyPanel;

// The live list with the selected-device panel above it. Focusing a row shows
// the entry's best values in the panel; every merge refreshes the panel from
// the focused row. Column widths go to the settings as the user changes them.
class ScanListPage : public QWidget
{
    Q_OBJECT

public:
    ScanListPage(ScanDeviceList& table, TNastaveni& settings, QWidget* parent = nullptr);

    VybranyPanel* Panel() const;
    ScanListView* List() const;

private:
    VybranyPanel* FPanel;
    ScanListView* FList;
};
