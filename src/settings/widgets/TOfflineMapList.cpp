/*
 * Edits the ordered list of MBTiles files the map reads its tiles from. The list is shown with
 * native separators, and Files converts the entries back to '/'. Order matters because the first
 * file that has a tile supplies it, which is why there is a move-up button. Add, Remove and Move
 * up emit Changed, while Load only fills the list and emits nothing.
 */
#include "TOfflineMapList.h"

#include "core/NamedObject.h"
#include "core/Translation.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TOfflineMapList::TOfflineMapList(QWidget* parent)
    : QGroupBox(TrText(QStringLiteral("Offline mapy (MBTiles)")), parent)
    , lstOfflineMaps(Named(new QListWidget(this), "lstOfflineMaps"))
    , btnOfflineMapAdd(
          Named(new QPushButton(TrText(QString::fromUtf8("Přidat...")), this), "btnOfflineMapAdd"))
    , btnOfflineMapRemove(
          Named(new QPushButton(TrText(QStringLiteral("Odebrat")), this), "btnOfflineMapRemove"))
    , btnOfflineMapUp(
          Named(new QPushButton(TrText(QString::fromUtf8("Posunout výš")), this), "btnOfflineMapUp"))
{
    setObjectName(QStringLiteral("grpOfflineMaps"));
    auto* note = new QLabel(
        TrText(QString::fromUtf8(
            "Je-li zvolen některý soubor, mapa se nestahuje: dlaždici dá první soubor, který ji má.")),
        this);
    note->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOfflineMapAdd);
    buttons->addWidget(btnOfflineMapRemove);
    buttons->addWidget(btnOfflineMapUp);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(lstOfflineMaps);
    layout->addLayout(buttons);
    connect(btnOfflineMapAdd, &QPushButton::clicked, this, &TOfflineMapList::ChooseFiles);
    connect(btnOfflineMapRemove, &QPushButton::clicked, this, &TOfflineMapList::RemoveSelected);
    connect(btnOfflineMapUp, &QPushButton::clicked, this, &TOfflineMapList::MoveSelectedUp);
    connect(lstOfflineMaps, &QListWidget::currentRowChanged, this, &TOfflineMapList::UpdateButtons);
    UpdateButtons();
}

void TOfflineMapList::Load(const QStringList& files)
{
    lstOfflineMaps->clear();
    for (const QString& file : files)
        lstOfflineMaps->addItem(QDir::toNativeSeparators(file));
    UpdateButtons();
}

QStringList TOfflineMapList::Files() const
{
    QStringList files;
    for (int row = 0; row < lstOfflineMaps->count(); ++row)
        files << QDir::fromNativeSeparators(lstOfflineMaps->item(row)->text());
    return files;
}

void TOfflineMapList::AddFiles(const QStringList& files)
{
    const QStringList listed = Files();
    // A file that is already listed is skipped, checked against the list as it stood before this
    // call. Changed is emitted even when nothing was added.
    for (const QString& file : files)
        if (!listed.contains(file))
            lstOfflineMaps->addItem(QDir::toNativeSeparators(file));
    UpdateButtons();
    emit Changed();
}

void TOfflineMapList::ChooseFiles()
{
    const QStringList chosen
        = QFileDialog::getOpenFileNames(this, TrText(QStringLiteral("Offline mapy (MBTiles)")), QString(),
            TrText(QStringLiteral("Mapy MBTiles (*.mbtiles)")));
    if (!chosen.isEmpty())
        AddFiles(chosen);
}

void TOfflineMapList::RemoveSelected()
{
    delete lstOfflineMaps->takeItem(lstOfflineMaps->currentRow());
    UpdateButtons();
    emit Changed();
}

void TOfflineMapList::MoveSelectedUp()
{
    const int row = lstOfflineMaps->currentRow();
    if (row < 1)
        return;
    // The item is taken out and put back one row higher, then made current again, so repeated
    // clicks keep moving it up.
    lstOfflineMaps->insertItem(row - 1, lstOfflineMaps->takeItem(row));
    lstOfflineMaps->setCurrentRow(row - 1);
    emit Changed();
}

void TOfflineMapList::UpdateButtons()
{
    const int row = lstOfflineMaps->currentRow();
    btnOfflineMapRemove->setEnabled(row >= 0);
    // Remove needs a current row, and Move up needs one below the top, since row 0 cannot move
    // higher.
    btnOfflineMapUp->setEnabled(row > 0);
}
