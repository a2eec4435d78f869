#pragma once

#include "browse/RegistryRecords.h"
#include "browse/TOperatorRegistry.h"

#include <QDialog>
#include <vector>

class QLabel;
class RowNavigationView;
class TDbConnection;
class TNastaveni;
class TRecordListModel;

// "Seznam provozovatelů a prohřešků": the operators and the offences of the
// focused one. New offences are tied to the device FMacID (-1: none).
class TfSezpro : public QDialog
{
    Q_OBJECT

public:
    TfSezpro(TDbConnection& connection, TNastaveni& settings, int64_t MacDbID, QWidget* parent = nullptr);
    ~TfSezpro() override;

    // Focuses the operator with that key, when there is one.
    void FocusNaProvozovatele(int64_t ProvID);

    // Keyboard and popup commands (also for tests).
    void AddOperator();
    void EditOperator();
    void DeleteOperator();
    void AddOffence();
    void EditOffence();
    void DeleteOffence();

    const std::vector<TProvozovatel>& Operators() const { return PoleProvozovatelu; }
    const std::vector<TProhresek>& Offences() const { return PoleProhresku; }

    RowNavigationView* vslProvozovatele;
    RowNavigationView* vslProhresky;
    QLabel* lblSezCnt;
    QLabel* lblProhCnt;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NactiProvozovatele();
    void NactiProhresky();
    int FocusedOperator() const;
    int FocusedOffence() const;
    void ShowMenu(RowNavigationView* list, const QPoint& pos);

    TDbConnection& FConnection;
    TNastaveni& FSettings;
    TOperatorRegistry FRegistry;
    int64_t FMacID;
    std::vector<TProvozovatel> PoleProvozovatelu;
    std::vector<TProhresek> PoleProhresku;
    TRecordListModel* FOperatorModel;
    TRecordListModel* FOffenceModel;
};
