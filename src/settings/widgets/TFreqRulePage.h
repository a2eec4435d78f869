#pragma once

#include "settings/TRozsahNodeData.h"

#include <QWidget>

class QCheckBox;
class QPushButton;
class QTreeWidget;

// The colour rules of the page "Barvy": the switch, the rule grid and its
// buttons "Přidej rozsah", "Uprav rozsah", "Smaž rozsah" with the editor.
class TFreqRulePage : public QWidget
{
    Q_OBJECT

public:
    explicit TFreqRulePage(QWidget* parent = nullptr);

    void Load(bool useRules, const QString& ruleText);
    bool UseRules() const;
    const TRozsahNodeList& Rows() const { return FRows; }
    QString RuleText() const;

    void AddRule();
    void EditRule();
    void DeleteRule();

signals:
    // A button changed the grid.
    void RulesChanged();

private:
    void ShowRows();
    void UpdateButtons();
    int SelectedRow() const;

    QCheckBox* chkExtraBarvy;
    QTreeWidget* vslRozsahy;
    QPushButton* btnPridejRozsah;
    QPushButton* btnUpravRozsah;
    QPushButton* btnSmazRozsah;
    TRozsahNodeList FRows;
};
