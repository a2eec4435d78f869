/*
 * Lists the measurements of another database file and imports the checked ones. On the first show,
 * OnAfterShow runs three steps in turn: unpack or copy the file, open the copy in the background,
 * then count and list the measurements. Any failed step rejects the dialog. The tree rows mirror
 * FMeasList by position: each row stores its NodePointer, and check changes update item.Checked.
 * btnImportClick either starts ImportChecked or, during an import, asks it to stop.
 * FImportInProgress and FBackgroundWork keep the dialog from closing while work runs.
 */
#include "TfCarImport.h"

#include "core/ErrorLog.h"
#include "core/QuietErrorLog.h"
#include "core/TWaitCursor.h"
#include "core/Translation.h"
#include "core/widgets/DimmingLayer.h"
#include "core/widgets/MessageDialogs.h"
#include "core/widgets/TBackgroundJob.h"
#include "core/widgets/TLongWorkScope.h"
#include "core/widgets/TfCmdDlg.h"
#include "database/TDbConnection.h"
#include "database/widgets/RunReported.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {

// These are the column indexes of vslImport and must match the header labels set in the
// constructor.
enum TColumn { colCheck, colName, colDevices, colProgress };

QLabel* NamedLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// A progress dialog without log for one step of preparing the copy.
void SetUpWorkDialog(TfCmdDlg& dialog, const QString& name, const QString& title, const QString& info)
{
    dialog.setObjectName(name);
    dialog.setWindowTitle(title);
    dialog.SetLogVisible(false);
    dialog.SetInfoText(info);
}

// The count is formatted with the current locale's digit grouping.
QString CountText(int64_t count)
{
    return QLocale().toString(static_cast<qlonglong>(count));
}

} // namespace

TfCarImport::TfCarImport(TDbConnection& main, TMeasurementStore& store, const QString& DbFile, QWidget* parent)
    : QDialog(parent)
    , FImport(main, store)
    , FDbFile(DbFile)
    , lblInfoPath(NamedLabel("lblInfoPath", this))
    , lblInfoMeasCount(NamedLabel("lblInfoMeasCount", this))
    , lblInfoDeviceCount(NamedLabel("lblInfoDeviceCount", this))
    , lblInfoRecCount(NamedLabel("lblInfoRecCount", this))
    , lblProgressInfo(NamedLabel("lblProgressInfo", this))
    , pbProgressInfo(new QProgressBar(this))
    , vslImport(new QTreeWidget(this))
    , btnImport(new QPushButton(TrText(QStringLiteral("Importuj data")), this))
    , btnZavrit(new QPushButton(TrText(QStringLiteral("Zavřít")), this))
{
    setObjectName(QStringLiteral("fCarImport"));
    setWindowTitle(TrText(QStringLiteral("Import dat z auta")));
    pbProgressInfo->setObjectName(QStringLiteral("pbProgressInfo"));
    pbProgressInfo->setRange(0, 100);
    vslImport->setObjectName(QStringLiteral("vslImport"));
    vslImport->setRootIsDecorated(false);
    vslImport->setHeaderLabels({ QStringLiteral("#"), TrText(QStringLiteral("Název měření")),
        TrText(QStringLiteral("Zařízení")), TrText(QStringLiteral("Průběh importu")) });
    vslImport->setContextMenuPolicy(Qt::CustomContextMenu);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnZavrit->setObjectName(QStringLiteral("btnZavrit"));
    lblInfoPath->setText(DbFile);

    auto* counts = new QFormLayout;
    counts->addRow(TrText(QStringLiteral("Soubor:")), lblInfoPath);
    counts->addRow(TrText(QStringLiteral("Počet měření:")), lblInfoMeasCount);
    counts->addRow(TrText(QStringLiteral("Počet zařízení:")), lblInfoDeviceCount);
    counts->addRow(TrText(QStringLiteral("Počet záznamů:")), lblInfoRecCount);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblProgressInfo, 1);
    buttons->addWidget(btnImport);
    buttons->addWidget(btnZavrit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(counts);
    layout->addWidget(vslImport, 1);
    layout->addWidget(pbProgressInfo);
    layout->addLayout(buttons);
    resize(640, 480);

    connect(btnImport, &QPushButton::clicked, this, &TfCarImport::btnImportClick);
    // Zavřít goes through the reject override, so it is ignored while work runs.
    connect(btnZavrit, &QPushButton::clicked, this, &TfCarImport::reject);
    // AddRow and ShowRowProgress block the tree's signals. Only the user's own check changes, or
    // those made by SelectAll and InvertSelection, reach ItemChanged.
    connect(vslImport, &QTreeWidget::itemChanged, this, &TfCarImport::ItemChanged);
    connect(vslImport, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        menu.addAction(TrText(QStringLiteral("Vybrat vše")), this, &TfCarImport::SelectAll);
        menu.addAction(TrText(QStringLiteral("Invertuj výběr")), this, &TfCarImport::InvertSelection);
        menu.exec(vslImport->viewport()->mapToGlobal(pos));
    });
}

TfCarImport::~TfCarImport() = default;

void TfCarImport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FirstFormShow makes the preparation run only on the first show, not when the window is shown
    // again.
    if (FirstFormShow)
        return;
    FirstFormShow = true;
    // The window is painted before the slow work starts.
    QTimer::singleShot(0, this, &TfCarImport::OnAfterShow);
}

void TfCarImport::OnAfterShow()
{
    // The import button stays hidden until the list is ready, so nothing can be imported from a
    // half-prepared copy.
    btnImport->hide();
    if (!PrepareWorkingCopy()) {
        reject();
        return;
    }
    if (!OpenWorkingCopy()) {
        reject();
        return;
    }
    if (!ListMeasurements()) {
        reject();
        return;
    }
    btnImport->show();
    FListed = true;
}

// A file ending in ".dbb" in any letter case is unpacked; any other file is copied. Both run
// through FImport.PrepareWorkingCopy, whose callback reports the bytes done.
bool TfCarImport::PrepareWorkingCopy()
{
    TfCmdDlg dialog(this);
    const bool unpacking = FDbFile.endsWith(QStringLiteral(".dbb"), Qt::CaseInsensitive);
    SetUpWorkDialog(dialog, QStringLiteral("fImportDatabaze"), TrText(QStringLiteral("Import databáze")),
        unpacking ? TrText(QStringLiteral("Rozbaluji databázi pro import ..."))
                  : TrText(QStringLiteral("Kopíruji databázi do pracovního adresáře ...")));
    QString error;
    bool prepared = false;
    {
        const TLongWorkScope scope(this, dialog);
        int shown = -1;
        prepared = FImport.PrepareWorkingCopy(FDbFile,
            [&](qint64 done, qint64 total) {
                // For 512 bytes done of 2048, this gives 25. A total of 0 shows 0 instead of
                // dividing by zero. The dialog is updated only when the percent changes.
                const int percent = total > 0 ? static_cast<int>(done * 100 / total) : 0;
                if (percent != shown) {
                    shown = percent;
                    dialog.SetProgress(percent);
                }
                TLongWorkScope::KeepResponsive();
            },
            error);
        // The work dialog is marked finished before the scope ends and removes it.
        dialog.SetPracuji(false);
    }
    if (!prepared)
        ShowErrorBox(TrText(QStringLiteral("Nepodařilo se načíst importovaný soubor!")) + QStringLiteral("\r\n") + error);
    return prepared;
}

bool TfCarImport::OpenWorkingCopy()
{
    TfCmdDlg dialog(this);
    SetUpWorkDialog(dialog, QStringLiteral("fOtevirani"), TrText(QStringLiteral("Otevírání databáze")),
        TrText(QStringLiteral("Připojování k databázi...")));
    QString error;
    bool opened = false;
    {
        const TWaitCursor cursor;
        const TLongWorkScope scope(this, dialog);
        // Open runs in the background job while each tick moves the progress one step. After 100
        // it wraps to 0, so the bar cycles rather than showing a real share.
        InBackground([&] { opened = FImport.Open(error); },
            [&dialog] { dialog.SetProgress(dialog.Progress() < 100 ? dialog.Progress() + 1 : 0); });
        dialog.SetPracuji(false);
    }
    // The dialog is raised again after the work dialog, before any open messages or errors appear.
    // ShowOpenMessages runs whether or not the copy opened.
    raise();
    activateWindow();
    FImport.ShowOpenMessages();
    if (!opened)
        ShowErrorBox(
            TrText(QStringLiteral("Nepodařilo se připojit k databázi!")) + QStringLiteral("\r\n") + error);
    return opened;
}

// FBackgroundWork stays true for the whole job, which makes reject and closeEvent refuse. The
// scope guard clears it even if Run throws.
void TfCarImport::InBackground(const std::function<void()>& work, const std::function<void()>& tick)
{
    FBackgroundWork = true;
    const auto done = qScopeGuard([this] { FBackgroundWork = false; });
    TBackgroundJob::Run(work, tick);
}

int64_t TfCarImport::Count(const QString& table)
{
    int64_t count = 0;
    InBackground([&] { count = FImport.Count(table); });
    return count;
}

// The whole dialog is disabled and dimmed during the counts and the list. The layer is removed
// when the unique_ptr goes out of scope on either return. Any exception from a count or the list
// shows one error box, and OnAfterShow then rejects.
bool TfCarImport::ListMeasurements()
{
    setEnabled(false);
    const TWaitCursor cursor;
    const std::unique_ptr<QWidget> layer(ShowDimmingLayer(this));
    try {
        lblProgressInfo->setText(TrText(QStringLiteral("Zjišťuji počet měření ...")));
        lblInfoMeasCount->setText(CountText(Count(QStringLiteral("mereni"))));
        lblProgressInfo->setText(TrText(QStringLiteral("Zjišťuji počet zařízení ...")));
        lblInfoDeviceCount->setText(CountText(Count(QStringLiteral("seznam"))));
        lblProgressInfo->setText(TrText(QStringLiteral("Zjišťuji počet záznamů ...")));
        lblInfoRecCount->setText(CountText(Count(QStringLiteral("zaznamy"))));
        lblProgressInfo->setText(TrText(QStringLiteral("Načítám seznam měření ...")));
        FMeasList = FImport.GetMeasList([this](const TImport& item) {
            lblProgressInfo->setText(
                TrFormat(QStringLiteral("Přidávám měření \"%s\"[%d]"), { item.Nazev, item.PocZarizeni }));
            // With the bar's maximum at 100, this takes (NodePointer + 1) modulo 101. Item 99
            // shows 100, and item 100 wraps back to 0.
            pbProgressInfo->setValue((item.NodePointer + 1) % (pbProgressInfo->maximum() + 1));
            // Events are processed so that the label and bar repaint during the list.
            QApplication::processEvents();
        });
        // Rows are added after the whole list is read and in its order. SelectAll and
        // InvertSelection depend on row i being FMeasList[i]. ShowRowProgress depends on row
        // NodePointer being the same item.
        for (const TImport& item : FMeasList)
            AddRow(item);
    } catch (const std::exception& error) {
        setEnabled(true);
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
        ShowErrorBox(TrText(QStringLiteral("Nepodařilo se připojit k databázi!")) + QStringLiteral("\r\n")
            + QString::fromUtf8(error.what()));
        return false;
    }
    lblProgressInfo->clear();
    pbProgressInfo->setValue(0);
    setEnabled(true);
    return true;
}

void TfCarImport::AddRow(const TImport& item)
{
    // Signals are blocked so that setting the check state does not reach ItemChanged.
    const QSignalBlocker block(vslImport);
    auto* row = new QTreeWidgetItem(vslImport);
    row->setData(colCheck, Qt::UserRole, item.NodePointer);
    row->setCheckState(colCheck, Qt::Unchecked);
    row->setText(colName, item.Nazev);
    row->setText(colDevices, QString::number(item.PocZarizeni));
    row->setTextAlignment(colDevices, Qt::AlignCenter);
    // A measurement already in the database gets a disabled row, so it cannot be checked.
    if (item.InDatabase)
        row->setDisabled(true);
    ShowRowProgress(item);
}

void TfCarImport::ShowRowProgress(const TImport& item)
{
    QTreeWidgetItem* row = vslImport->topLevelItem(item.NodePointer);
    if (!row)
        return;
    const QSignalBlocker block(vslImport);
    row->setText(colProgress,
        item.PocZarizeni > 0 ? QStringLiteral("%1 %").arg(item.ZarizeniProgressCounter * 100 / item.PocZarizeni)
                             : QString());
    // Checked rows get the tooltip base colour across all columns, and unchecked rows get the
    // normal base.
    const QBrush background = item.Checked ? palette().toolTipBase() : palette().base();
    for (int column = colCheck; column <= colProgress; ++column)
        row->setBackground(column, background);
}

void TfCarImport::ItemChanged(QTreeWidgetItem* row)
{
    const int index = row->data(colCheck, Qt::UserRole).toInt();
    // The index comes from the row's stored NodePointer, and anything outside FMeasList is
    // ignored.
    if (index < 0 || index >= static_cast<int>(FMeasList.size()))
        return;
    TImport& item = FMeasList[static_cast<size_t>(index)];
    // An item already in the database stays unchecked in the list even if its row shows checked.
    item.Checked = !item.InDatabase && row->checkState(colCheck) == Qt::Checked;
    ShowRowProgress(item);
}

// Each setCheckState here fires itemChanged, so ItemChanged updates Checked and the row colour.
void TfCarImport::SelectAll()
{
    for (int i = 0; i < vslImport->topLevelItemCount(); ++i)
        if (!FMeasList[static_cast<size_t>(i)].InDatabase)
            vslImport->topLevelItem(i)->setCheckState(colCheck, Qt::Checked);
}

void TfCarImport::InvertSelection()
{
    for (int i = 0; i < vslImport->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = vslImport->topLevelItem(i);
        if (!FMeasList[static_cast<size_t>(i)].InDatabase)
            row->setCheckState(colCheck, row->checkState(colCheck) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void TfCarImport::btnImportClick()
{
    // A second click during an import only sets the flag that ImportChecked polls. The button
    // stays disabled until the import returns.
    if (FImportInProgress) {
        FInterruptImport = true;
        btnImport->setEnabled(false);
        return;
    }
    // Nothing checked gives a warning and no import.
    if (std::none_of(FMeasList.begin(), FMeasList.end(), [](const TImport& item) { return item.Checked; })) {
        ShowWarningBox(TrText(QStringLiteral("Není vybráno žádné měření!")));
        return;
    }
    FImportInProgress = true;
    FInterruptImport = false;
    // Zavřít is disabled and the button becomes the interrupt button. Both are restored after
    // ImportChecked returns, whatever the outcome.
    btnZavrit->setEnabled(false);
    btnImport->setText(TrText(QStringLiteral("Přeruš import")));
    ImportChecked();
    btnImport->setEnabled(true);
    btnZavrit->setEnabled(true);
    btnImport->setText(TrText(QStringLiteral("Importuj data")));
    FImportInProgress = false;
    FInterruptImport = false;
}

void TfCarImport::ImportChecked()
{
    int imported = 0;
    int refused = 0;
    bool failed = false;
    QString failure;
    // ImportMeasurement calls this to learn whether the user asked to stop.
    const auto interrupted = [this] { return FInterruptImport; };
    for (TImport& item : FMeasList) {
        if (!item.Checked)
            continue;
        try {
            // The callback repaints the row's progress and processes events. That lets the
            // interrupt click arrive during the import.
            const TCarImportOutcome outcome = FImport.ImportMeasurement(item, interrupted, [this, &item] {
                ShowRowProgress(item);
                QApplication::processEvents();
            });
            // A measurement already in the database is counted as refused, logged and shown, and
            // the loop goes on with the next one.
            if (outcome == TCarImportOutcome::AlreadyInDatabase) {
                ++refused;
                const QString text = TrFormat(QStringLiteral("Měření s názvem \"%s\" už je v databázi!"), { item.Nazev })
                    + QStringLiteral("\r\n") + TrText(QStringLiteral("Data z tohoto měření nebudou importována."));
                WriteErrorLogQuietly(text);
                ShowErrorBox(text);
                continue;
            }
            if (vslImport->topLevelItem(item.NodePointer))
                vslImport->scrollToItem(vslImport->topLevelItem(item.NodePointer), QAbstractItemView::PositionAtCenter);
            // After an interruption the row's progress goes back to 0 and no further measurement
            // is started.
            if (outcome == TCarImportOutcome::Interrupted) {
                item.ZarizeniProgressCounter = 0;
                ShowRowProgress(item);
                break;
            }
            ++imported;
        } catch (const std::exception& error) {
            // The first exception stops the loop. Measurements imported before it still count in
            // the final message.
            failed = true;
            WriteErrorLogQuietly(
                QStringLiteral("Import error: \"%1\" - %2").arg(item.Nazev, QString::fromUtf8(error.what())));
            // A database out of reach is told by the outage, not in the engine's words.
            if (!ReportedAsOutage(error))
                failure = QStringLiteral("\r\n") + QString::fromUtf8(error.what());
            break;
        }
    }
    const QString counts = QStringLiteral("\r\n")
        + TrFormat(QStringLiteral("Importováno měření: %d, odmítnuto: %d."), { imported, refused });
    // The interrupt message comes first, then the error, then success when at least one
    // measurement was imported.
    if (FInterruptImport)
        ShowInfoBox(TrText(QStringLiteral("Import byl peřrušen!")) + counts);
    else if (failed)
        ShowErrorBox(TrText(QStringLiteral("Během importu došlo k chybě!")) + failure + counts);
    // With every chosen measurement refused (each told in its own box) there is nothing more to say.
    else if (imported > 0)
        ShowInfoBox(TrText(QStringLiteral("Import byl úspěšně dokončen!")) + counts);
}

void TfCarImport::reject()
{
    // Closing is refused while an import or background job runs. Once started, a failed Close is
    // only logged and the dialog still closes.
    if (FImportInProgress || FBackgroundWork)
        return;
    try {
        FImport.Close();
    } catch (const std::exception& error) {
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    }
    QDialog::reject();
}

void TfCarImport::closeEvent(QCloseEvent* event)
{
    // The window's close button is ignored under the same conditions as reject.
    if (FImportInProgress || FBackgroundWork) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
