/*
 * Shows the scanner profiles in a tree and offers a switch and a button for the parser scripts.
 * Every profile change goes through FEditor, a TMikDevListEditor, and ShowRows then rebuilds the
 * tree from its rows, so a tree row's index is the editor's row index. Load replaces the editor,
 * which discards edits made before it. Signals tell the owner what the user did: ProfilesChanged
 * after an accepted add, edit or delete, ScriptUseChanged on a click of the checkbox, and
 * ScriptsEdited after the workbench is confirmed.
 */
#include "TProfilePage.h"

#include "core/NamedObject.h"
#include "core/ProgramFolder.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "scanner/script/widgets/TfMikrotikScript.h"
#include "scanner/widgets/TfMikrotikNast.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TProfilePage::TProfilePage(QWidget* parent)
    : QWidget(parent)
    , vslMikrotik(Named(new QTreeWidget(this), "vslMikrotik"))
    , btnPridejZarizeni(Named(new QPushButton(TrText(QStringLiteral("Přidej zařízení")), this), "btnPridejZarizeni"))
    , btnUpravZarizeni(Named(new QPushButton(TrText(QStringLiteral("Uprav zařízení")), this), "btnUpravZarizeni"))
    , btnSmazZarizeni(Named(new QPushButton(TrText(QStringLiteral("Smaž zařízení")), this), "btnSmazZarizeni"))
    , chkPouzitSkripty(Named(new QCheckBox(TrText(QStringLiteral("použít skripty")), this), "chkPouzitSkripty"))
    , btnSkriptyParseru(Named(new QPushButton(TrText(QStringLiteral("Skripty parseru")), this), "btnSkriptyParseru"))
    , FEditor(std::make_unique<TMikDevListEditor>(TMikDevList(), QString()))
{
    vslMikrotik->setRootIsDecorated(false);
    vslMikrotik->setHeaderLabels({ TrText(QStringLiteral("Název")), TrText(QStringLiteral("IP adresa")),
        TrText(QStringLiteral("Rozhraní")), TrText(QStringLiteral("Země")), TrText(QStringLiteral("Kontrola")) });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(vslMikrotik, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnPridejZarizeni);
    buttons->addWidget(btnUpravZarizeni);
    buttons->addWidget(btnSmazZarizeni);
    buttons->addStretch();
    layout->addLayout(buttons);
    auto* scripts = new QHBoxLayout;
    scripts->addWidget(chkPouzitSkripty);
    scripts->addWidget(btnSkriptyParseru);
    scripts->addStretch();
    layout->addLayout(scripts);

    connect(btnPridejZarizeni, &QPushButton::clicked, this, &TProfilePage::AddProfile);
    connect(btnUpravZarizeni, &QPushButton::clicked, this, &TProfilePage::EditProfile);
    connect(vslMikrotik, &QTreeWidget::itemDoubleClicked, this, &TProfilePage::EditProfile);
    connect(btnSmazZarizeni, &QPushButton::clicked, this, &TProfilePage::DeleteProfile);
    connect(btnSkriptyParseru, &QPushButton::clicked, this, &TProfilePage::EditScripts);
    // toggled follows every state change, including setChecked in Load, so the button tracks the
    // box; clicked fires only for the user, so loading never raises ScriptUseChanged.
    connect(chkPouzitSkripty, &QCheckBox::toggled, btnSkriptyParseru, &QWidget::setEnabled);
    connect(chkPouzitSkripty, &QCheckBox::clicked, this, &TProfilePage::ScriptUseChanged);
    // The box starts unticked and toggled fires only on a change, so the button is disabled by
    // hand to match.
    btnSkriptyParseru->setEnabled(false);
}

void TProfilePage::Load(const TMikDevList& profiles, const QString& folder, bool useScripts)
{
    FEditor = std::make_unique<TMikDevListEditor>(profiles, folder);
    chkPouzitSkripty->setChecked(useScripts);
    // Set directly as well, because setChecked emits toggled only when the state actually changes.
    btnSkriptyParseru->setEnabled(useScripts);
    ShowRows();
}

bool TProfilePage::UseScripts() const
{
    return chkPouzitSkripty->isChecked();
}

void TProfilePage::ShowRows()
{
    vslMikrotik->clear();
    for (const TMikDev& profile : FEditor->Rows())
        new QTreeWidgetItem(vslMikrotik, TMikDevListEditor::RowTexts(profile));
}

int TProfilePage::SelectedRow() const
{
    QTreeWidgetItem* item = vslMikrotik->currentItem();
    // Returns -1 when no item is current; all items are top level, so this index is the editor
    // row.
    return item ? vslMikrotik->indexOfTopLevelItem(item) : -1;
}

void TProfilePage::AddProfile()
{
    TfMikrotikNast dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const qsizetype row = FEditor->Add(dialog.Profile());
    ShowRows();
    // The rebuild clears the selection, so the new row is selected again at the index that Add
    // returned.
    vslMikrotik->setCurrentItem(vslMikrotik->topLevelItem(int(row)));
    emit ProfilesChanged();
}

void TProfilePage::EditProfile()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    TfMikrotikNast dialog(this);
    // The dialog starts from the stored row; a cancelled dialog leaves the editor unchanged.
    dialog.SetProfile(FEditor->Rows().at(row));
    if (dialog.exec() != QDialog::Accepted)
        return;
    FEditor->Edit(row, dialog.Profile());
    ShowRows();
    vslMikrotik->setCurrentItem(vslMikrotik->topLevelItem(row));
    emit ProfilesChanged();
}

void TProfilePage::DeleteProfile()
{
    const int row = SelectedRow();
    // Remove gets a callback that asks the user; when it returns false, the tree is not rebuilt
    // and no signal is sent.
    if (row < 0 || !FEditor->Remove(row, [](const QString& question) { return AskQuestion(question); }))
        return;
    ShowRows();
    emit ProfilesChanged();
}

void TProfilePage::EditScripts()
{
    TfMikrotikScript workbench(ProgramFolder(), this);
    // The workbench gets the scripts confirmed earlier only when at least one of them is
    // non-empty; both are then passed, even an empty one.
    if (!FNewScanScript.isEmpty() || !FNewSnooperScript.isEmpty()) {
        workbench.SetScanScript(FNewScanScript);
        workbench.SetSnooperScript(FNewSnooperScript);
    }
    if (workbench.exec() != QDialog::Accepted)
        return;
    FNewScanScript = workbench.ScanScript();
    FNewSnooperScript = workbench.SnooperScript();
    emit ScriptsEdited();
}
