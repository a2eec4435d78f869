/*
 * Edits the list of frequency colour rules shown in the settings dialog. FRows holds the rules,
 * and Load fills it from the rule text. AddRule, EditRule and DeleteRule change FRows, rebuild the
 * grid through ShowRows, and emit RulesChanged; RuleText writes FRows back as text. The grid only
 * mirrors FRows, and the check box only enables or disables the controls, so toggling it emits
 * nothing.
 */
#include "TFreqRulePage.h"

#include "TfFreqRangeColor.h"
#include "core/NamedObject.h"
#include "core/ProgramFolder.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "settings/RuleRows.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
enum TColumn { rcBarva, rcFrekvence, rcPopis, rcZvuk, rcScanlist, rcWatchlist };

// Gives the editor a full path, or an empty one when the stored sound file no longer exists, so
// the editor never starts with a file that is not there.
QString SoundFullPath(const QString& stored)
{
    return !stored.isEmpty() && QFileInfo(ProgramPath(stored)).isFile() ? ProgramPath(stored) : QString();
}
} // namespace

TFreqRulePage::TFreqRulePage(QWidget* parent)
    : QWidget(parent)
    , chkExtraBarvy(Named(
          new QCheckBox(TrText(QStringLiteral("použít upřesňující nastavení barvy pozadí")), this), "chkExtraBarvy"))
    , vslRozsahy(Named(new QTreeWidget(this), "vslRozsahy"))
    , btnPridejRozsah(Named(new QPushButton(TrText(QStringLiteral("Přidej rozsah")), this), "btnPridejRozsah"))
    , btnUpravRozsah(Named(new QPushButton(TrText(QStringLiteral("Uprav rozsah")), this), "btnUpravRozsah"))
    , btnSmazRozsah(Named(new QPushButton(TrText(QStringLiteral("Smaž rozsah")), this), "btnSmazRozsah"))
{
    vslRozsahy->setRootIsDecorated(false);
    vslRozsahy->setHeaderLabels({ TrText(QStringLiteral("barva")), TrText(QStringLiteral("frekvence")),
        TrText(QStringLiteral("popis")), TrText(QStringLiteral("zvuk")), TrText(QStringLiteral("scanlist")),
        TrText(QStringLiteral("watchlist")) });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chkExtraBarvy);
    layout->addWidget(vslRozsahy, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnPridejRozsah);
    buttons->addWidget(btnUpravRozsah);
    buttons->addWidget(btnSmazRozsah);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(chkExtraBarvy, &QCheckBox::toggled, this, &TFreqRulePage::UpdateButtons);
    connect(vslRozsahy, &QTreeWidget::itemSelectionChanged, this, &TFreqRulePage::UpdateButtons);
    connect(btnPridejRozsah, &QPushButton::clicked, this, &TFreqRulePage::AddRule);
    connect(btnUpravRozsah, &QPushButton::clicked, this, &TFreqRulePage::EditRule);
    connect(btnSmazRozsah, &QPushButton::clicked, this, &TFreqRulePage::DeleteRule);
    UpdateButtons();
}

void TFreqRulePage::Load(bool useRules, const QString& ruleText)
{
    chkExtraBarvy->setChecked(useRules);
    FRows = ReadRuleRows(ruleText);
    ShowRows();
}

bool TFreqRulePage::UseRules() const
{
    return chkExtraBarvy->isChecked();
}

QString TFreqRulePage::RuleText() const
{
    return WriteRuleRows(FRows);
}

void TFreqRulePage::ShowRows()
{
    // The selected index is read before clear and applied again afterwards. Deleting row 1 of 3
    // therefore selects the row that moved up into place 1, while deleting the last row leaves
    // nothing selected.
    const int selected = SelectedRow();
    vslRozsahy->clear();
    for (const TRozsahNodeData& row : FRows) {
        auto* item = new QTreeWidgetItem(vslRozsahy);
        item->setBackground(rcBarva, row.Barva);
        item->setText(rcFrekvence, row.Frekvence);
        item->setText(rcPopis, row.Popis);
        // Only the file name is shown; the stored path stays in FRows.
        item->setText(rcZvuk, QFileInfo(row.Zvuk).fileName());
        // The scanlist column shows ZvukScanSnoop and the watchlist column shows ZvukWatchlist.
        item->setText(rcScanlist, row.ZvukScanSnoop ? QStringLiteral("✓") : QString());
        item->setText(rcWatchlist, row.ZvukWatchlist ? QStringLiteral("✓") : QString());
    }
    if (selected >= 0 && selected < FRows.size())
        vslRozsahy->setCurrentItem(vslRozsahy->topLevelItem(selected));
    UpdateButtons();
}

int TFreqRulePage::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = vslRozsahy->selectedItems();
    return selected.isEmpty() ? -1 : vslRozsahy->indexOfTopLevelItem(selected.first());
}

void TFreqRulePage::UpdateButtons()
{
    // With the switch off, the whole grid and every button are disabled. Edit and Delete also need
    // a selected row.
    const bool on = chkExtraBarvy->isChecked();
    vslRozsahy->setEnabled(on);
    btnPridejRozsah->setEnabled(on);
    btnUpravRozsah->setEnabled(on && SelectedRow() >= 0);
    btnSmazRozsah->setEnabled(on && SelectedRow() >= 0);
}

void TFreqRulePage::AddRule()
{
    TfFreqRangeColor editor(this);
    if (editor.exec() != QDialog::Accepted)
        return;
    // The values follow the field order of TRozsahNodeData: colour, frequency, description, sound,
    // then watchlist before scan. Swapping the last two would swap the sound switches.
    FRows.append({ editor.Colour(), editor.Frequency(), editor.Description(), StoredSoundPath(editor.SoundFile()),
        editor.SoundForWatchList(), editor.SoundForScan() });
    ShowRows();
    emit RulesChanged();
}

void TFreqRulePage::EditRule()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const TRozsahNodeData& old = FRows.at(row);
    // The editor is preset with the old row. If it is cancelled, FRows stays as it was and
    // RulesChanged is not emitted.
    TfFreqRangeColor editor(old.Barva, old.Frekvence, old.Popis, SoundFullPath(old.Zvuk), old.ZvukWatchlist,
        old.ZvukScanSnoop, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    FRows[row] = { editor.Colour(), editor.Frequency(), editor.Description(), StoredSoundPath(editor.SoundFile()),
        editor.SoundForWatchList(), editor.SoundForScan() };
    ShowRows();
    emit RulesChanged();
}

void TFreqRulePage::DeleteRule()
{
    const int row = SelectedRow();
    // The row is removed only after the user confirms the question.
    if (row < 0 || !AskQuestion(TrText(QStringLiteral("Opravdu chceš smazat vybranou definici rozsahu?"))))
        return;
    FRows.removeAt(row);
    ShowRows();
    emit RulesChanged();
}
