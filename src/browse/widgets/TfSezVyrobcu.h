#pragma once

#include "browse/RegistryRecords.h"
#include "browse/TVendorRegistry.h"

#include <QDialog>
#include <vector>

class QLabel;
class RowNavigationView;
class TDbConnection;
class TNastaveni;
class TRecordListModel;

// "Seznam výrobců": the MAC prefixes and their vendors; adding takes one
// prefix or many pasted "prefix;name" lines.
class TfSezVyrobcu : public QDialog
{
    Q_OBJECT

public:
    TfSezVyrobcu(TDbConnection& connection, TNastaveni& settings, QWidget* parent = nullptr);
    ~TfSezVyrobcu() override;

    // Keyboard and popup commands (also for tests).
    void AddVendors();
    void EditVendor();
    void DeleteVendor();

    const std::vector<TVyrobce>& Vendors() const { return PoleVyrobcu; }

    RowNavigationView* vslVyrobci;
    QLabel* lblSezCnt;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NactiVyrobce();
    int FocusedVendor() const;
    void ShowMenu(const QPoint& pos);

    TDbConnection& FConnection;
    TNastaveni& FSettings;
    TVendorRegistry FRegistry;
    std::vector<TVyrobce> PoleVyrobcu;
    TRecordListModel* FModel;
};
