/*
 * Builds the search page: a panel of filters, a pager and a result list. A search turns the filter
 * texts into criteria, reads the keys of all matching rows once into FKeys, and then loads one
 * page of kPageSize rows by those keys into PoleVysledkuHledani, which the list model reads
 * directly through callbacks. Pages are turned by the up-down arrows, by typing a number into the
 * edit that replaces the count label, or by moving past the first or last row with keys or the
 * wheel. The focused row feeds clipboard copies, the detail window, the coverage items and a jump
 * to its stored measurement.
 */
#include "browse/widgets/TSearchPage.h"

#include "browse/DeviceTexts.h"
#include "browse/SearchTexts.h"
#include "browse/TRecordListModel.h"
#include "browse/TSearchResultReader.h"
#include "browse/widgets/TCheckedDatePicker.h"
#include "browse/widgets/NamedControls.h"
#include "browse/widgets/TCoverageMenuItems.h"
#include "browse/widgets/TPageUpDown.h"
#include "browse/widgets/TfMerDet.h"
#include "core/ComputerFacts.h"
#include "core/ErrorLog.h"
#include "core/QuietErrorLog.h"
#include "core/TWaitCursor.h"
#include "core/TextLines.h"
#include "core/Translation.h"
#include "core/widgets/ColumnWidths.h"
#include "core/widgets/MessageDialogs.h"
#include "core/widgets/RowNavigationView.h"
#include "database/DbWork.h"
#include "database/TDbConnection.h"
#include "database/widgets/RunReported.h"
#include "settings/TNastaveni.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <new>

namespace {

// The validator is parented to the edit and is deleted with it; its pattern limits what can be
// typed at all.
void AcceptOnly(QLineEdit* edit, const QString& pattern)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

// Only the four position fields are filled, so that the clipboard text for a device position can
// be built from a search row.
TZarizeni PositionOf(const TVyhledavani& row)
{
    TZarizeni device;
    device.LatCoord = row.LatCoord;
    device.LatChar = row.LatChar;
    device.LongCoord = row.LongCoord;
    device.LongChar = row.LongChar;
    return device;
}

} // namespace

TSearchPage::TSearchPage(
    TDbConnection& connection, TNastaveni& settings, QWidget* mainWindow, QWidget* parent)
    : QWidget(parent)
    , dtpDatumOd(new TCheckedDatePicker(this))
    , dtpDatumDo(new TCheckedDatePicker(this))
    , edtSearchMeasName(NewNamedEdit(this, "edtSearchMeasName", 1000))
    , edtFreq(NewNamedEdit(this, "edtFreq", 9))
    , edtMac(NewNamedEdit(this, "edtMac", 17))
    , edtSsid(NewNamedEdit(this, "edtSsid"))
    , edtRadioname(NewNamedEdit(this, "edtRadioname"))
    , chkJenProvozovatel(new QCheckBox(TrText(QStringLiteral("jen Provozovatel")), this))
    , edtProvozovatel(NewNamedEdit(this, "edtProvozovatel"))
    , cbbCoordLat(NewLetterCombo(this, "cbbCoordLat", { QStringLiteral("N"), QStringLiteral("S") }))
    , edtCoordLat(NewNamedEdit(this, "edtCoordLat", 20))
    , cbbCoordLong(NewLetterCombo(this, "cbbCoordLong", { QStringLiteral("E"), QStringLiteral("W") }))
    , edtCoordLong(NewNamedEdit(this, "edtCoordLong", 20))
    , edtCoordRad(NewNamedEdit(this, "edtCoordRad"))
    , btnSearchRecords(new QPushButton(TrText(QStringLiteral("Vyhledat")), this))
    , lblSearchResultCount(new QLabel(this))
    , lblSrchCount(new QLabel(this))
    , edtSearchPage(NewNamedEdit(this, "edtSearchPage"))
    , myudSearchPage(new TPageUpDown(this))
    , vslSearchResults(new RowNavigationView(this))
    , pmSearchList(new QMenu(this))
    , FConnection(connection)
    , FSettings(settings)
    , FMainWindow(mainWindow)
    , FCoverageItems(new TCoverageMenuItems(
          *pmSearchList, connection, [this]() -> std::optional<TCoverageMenuItems::TDevice> {
              // The coverage items ask for the device when they need it; without a focused row
              // they get nothing.
              const int index = FocusedResult();
              if (index < 0)
                  return std::nullopt;
              const TVyhledavani& row = PoleVysledkuHledani[size_t(index)];
              return TCoverageMenuItems::TDevice { row.MacDbId, row.Mac, row.RadioName };
          }))
{
    setObjectName(QStringLiteral("tsVyhledavani"));
    dtpDatumOd->setObjectName(QStringLiteral("dtpDatumOd"));
    dtpDatumDo->setObjectName(QStringLiteral("dtpDatumDo"));
    chkJenProvozovatel->setObjectName(QStringLiteral("chkJenProvozovatel"));
    btnSearchRecords->setObjectName(QStringLiteral("btnSearchRecords"));
    lblSearchResultCount->setObjectName(QStringLiteral("lblSearchResultCount"));
    lblSrchCount->setObjectName(QStringLiteral("lblSrchCount"));
    myudSearchPage->setObjectName(QStringLiteral("myudSearchPage"));
    vslSearchResults->setObjectName(QStringLiteral("vslSearchResults"));
    pmSearchList->setObjectName(QStringLiteral("pmSearchList"));

    auto* pager = new QHBoxLayout;
    pager->addWidget(lblSearchResultCount, 1);
    pager->addWidget(lblSrchCount);
    pager->addWidget(edtSearchPage);
    pager->addWidget(myudSearchPage);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildFilters());
    layout->addLayout(pager);
    layout->addWidget(vslSearchResults, 1);
    // BuildList has to come first, because ForgetSearch resets the model and writes the pager
    // captions.
    BuildList();
    ForgetSearch();
}

TSearchPage::~TSearchPage() = default;

QWidget* TSearchPage::BuildFilters()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlSearch"));
    auto* grid = new QGridLayout(panel);
    // Two lines of filters, each a label (or two) above its control, so that
    // the page fits a narrow window.
    constexpr int kFiltersPerLine = 6;
    int filter = 0;
    const auto addFilter = [&](const char* name, const char* text, QWidget* top, QWidget* bottom, bool operatorToo) {
        auto* label = new QLabel(TrText(QString::fromUtf8(text)), panel);
        label->setObjectName(QString::fromLatin1(name));
        // Each line of filters takes three grid rows (optional top control, label, control): the
        // eighth filter, index 7, lands in row 7/6*3 = 3 and column 7%6 = 1.
        const int row = filter / kFiltersPerLine * 3;
        const int column = filter % kFiltersPerLine;
        // A filter with a top control, the operator check box, puts it on the top row and moves
        // the label below it.
        grid->addWidget(top ? top : label, row, column);
        if (top)
            grid->addWidget(label, row + 1, column);
        grid->addWidget(bottom, row + 2, column);
        ++filter;
        // Filters that do not apply to an operator-only search are collected so that
        // OnlyOperatorToggled can disable them.
        if (!operatorToo)
            FNotOperatorFilters << label << bottom;
    };
    const QString coordinateHint
        = TrText(QStringLiteral("v desetinném formátu \"DD.dddddd\" nebo ve stupňovém \"DDMMSS\""));
    edtCoordLat->setToolTip(coordinateHint);
    edtCoordLong->setToolTip(coordinateHint);
    auto* dates = new QWidget(panel);
    auto* datesLayout = new QHBoxLayout(dates);
    datesLayout->setContentsMargins(0, 0, 0, 0);
    datesLayout->addWidget(dtpDatumOd);
    datesLayout->addWidget(dtpDatumDo);
    addFilter("lblDatumMereni", "Datum měření (od, do)", nullptr, dates, false);
    addFilter("lblSearchMeasName", "Název měření", nullptr, edtSearchMeasName, false);
    addFilter("lblFreq", "FREQ [MHz]", nullptr, edtFreq, false);
    addFilter("lblMac", "MAC", nullptr, edtMac, false);
    addFilter("lblSsid", "SSID", nullptr, edtSsid, false);
    addFilter("lblRadioname", "RADIONAME", nullptr, edtRadioname, false);
    addFilter("lblProvozovatel", "Provozovatel", chkJenProvozovatel, edtProvozovatel, true);
    addFilter("lblCoordLat", "Souřadnice (střed):", nullptr, cbbCoordLat, false);
    addFilter("lblCoordLatValue", "", nullptr, edtCoordLat, false);
    addFilter("lblCoordLong", "/", nullptr, cbbCoordLong, false);
    addFilter("lblCoordLongValue", "", nullptr, edtCoordLong, false);
    addFilter("lblCoordRad", "rádius [km]:", nullptr, edtCoordRad, false);
    // After twelve filters the counter is 12, so the button goes to row (11/6)*3+2 = 5, the
    // control row of the second line, in the column after the last filter.
    grid->addWidget(btnSearchRecords, (filter - 1) / kFiltersPerLine * 3 + 2, kFiltersPerLine);

    AcceptOnly(edtFreq, QStringLiteral("[0-9-]*"));
    AcceptOnly(edtCoordRad, QStringLiteral("[0-9,.]*"));
    connect(edtFreq, &QLineEdit::textEdited, this, &TSearchPage::FreqEdited);
    connect(chkJenProvozovatel, &QCheckBox::toggled, this, &TSearchPage::OnlyOperatorToggled);
    // Enter in any text filter starts a search, just like the button.
    for (QLineEdit* edit : { edtSearchMeasName, edtFreq, edtMac, edtSsid, edtRadioname, edtProvozovatel, edtCoordLat,
             edtCoordLong, edtCoordRad })
        connect(edit, &QLineEdit::returnPressed, this, &TSearchPage::SearchRecords);
    connect(btnSearchRecords, &QPushButton::clicked, this, &TSearchPage::SearchRecords);
    return panel;
}

void TSearchPage::BuildList()
{
    QStringList headers;
    for (int column = 0; column < SearchColumnCount; ++column)
        headers << SearchColumnHeader(column);
    // The model holds no rows of its own but reads the size and cells of PoleVysledkuHledani, so
    // every change to that vector must be followed by FModel->Reset().
    FModel = new TRecordListModel(
        headers, [this] { return static_cast<int>(PoleVysledkuHledani.size()); },
        [this](int row, int column) { return SearchCellText(PoleVysledkuHledani[row], column); }, this);
    // Plain device rows get a fixed-width font; the other rows get an information icon in the MAC
    // column.
    FModel->SetStyle([this](int row, int column, int role) -> QVariant {
        const bool plain = IsPlainDeviceRow(PoleVysledkuHledani[row].Attributes);
        if (role == Qt::FontRole && plain)
            return QFont(QStringLiteral("Courier New"));
        if (role == Qt::DecorationRole && column == scMac && !plain)
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
        return QVariant();
    });
    vslSearchResults->setModel(FModel);
    vslSearchResults->setAlternatingRowColors(true);
    QPalette colours = vslSearchResults->palette();
    // Alternate rows take the palette's tooltip background colour.
    colours.setColor(QPalette::AlternateBase, colours.color(QPalette::ToolTipBase));
    vslSearchResults->setPalette(colours);
    vslSearchResults->setContextMenuPolicy(Qt::CustomContextMenu);
    vslSearchResults->horizontalHeader()->setSectionsClickable(true);
    // Key presses on the view and wheel events on its viewport both pass through eventFilter for
    // page turns and copies.
    vslSearchResults->installEventFilter(this);
    vslSearchResults->viewport()->installEventFilter(this);
    // Column widths are restored from the settings and written back after every resize.
    LoadColumnWidths(vslSearchResults, FSettings.GridSearchListColumnsSize);
    connect(vslSearchResults->horizontalHeader(), &QHeaderView::sectionResized, this,
        [this] { FSettings.GridSearchListColumnsSize = SaveColumnWidths(vslSearchResults); });
    connect(vslSearchResults->horizontalHeader(), &QHeaderView::sectionClicked, this, &TSearchPage::SortByColumn);
    connect(vslSearchResults, &QAbstractItemView::doubleClicked, this, &TSearchPage::OpenResult);
    connect(vslSearchResults, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { pmSearchList->exec(vslSearchResults->viewport()->mapToGlobal(pos)); });

    // Clicks on the page caption, and keys and focus loss of the page edit, are handled in
    // eventFilter to swap one widget for the other.
    lblSrchCount->installEventFilter(this);
    edtSearchPage->installEventFilter(this);
    AcceptOnly(edtSearchPage, QStringLiteral("[0-9]*"));
    connect(edtSearchPage, &QLineEdit::returnPressed, this, &TSearchPage::PageEditEntered);
    connect(myudSearchPage, &TPageUpDown::StepStarting, this, &TSearchPage::ShowPageCaption);
    connect(myudSearchPage, &TPageUpDown::Stepped, this, &TSearchPage::ChangePage);
}

// Only raw texts are collected here; parsing and checking happen in BuildSearchCriteria.
TSearchFilter TSearchPage::Filter() const
{
    TSearchFilter filter;
    filter.DatumOd = dtpDatumOd->Value();
    filter.DatumDo = dtpDatumDo->Value();
    filter.MeasName = edtSearchMeasName->text();
    filter.Freq = edtFreq->text();
    filter.Mac = edtMac->text();
    filter.Ssid = edtSsid->text();
    filter.RadioName = edtRadioname->text();
    filter.Provozovatel = edtProvozovatel->text();
    filter.JenProvozovatel = chkJenProvozovatel->isChecked();
    filter.LatLetter = cbbCoordLat->currentText();
    filter.Lat = edtCoordLat->text();
    filter.LongLetter = cbbCoordLong->currentText();
    filter.Long = edtCoordLong->text();
    filter.RadiusKm = edtCoordRad->text();
    return filter;
}

void TSearchPage::OnlyOperatorToggled(bool only)
{
    for (QWidget* filter : FNotOperatorFilters)
        filter->setEnabled(!only);
}

void TSearchPage::FreqEdited(const QString& text)
{
    // Frequencies do not start with zeros.
    if (text == QStringLiteral("0") || text == QStringLiteral("00") || text == QStringLiteral("000"))
        edtFreq->clear();
}

void TSearchPage::SearchRecords()
{
    btnSearchRecordsClick(false);
}

void TSearchPage::ChangePage(int page)
{
    // Page changes before any search are ignored, since there are no keys to page through.
    if (!FSearched)
        return;
    myudSearchPage->SetPosition(page);
    btnSearchRecordsClick(true);
}

void TSearchPage::btnSearchRecordsClick(bool pageChange)
{
    // A fresh search checks the filter, stores the criteria and sets FTotalCount to -1, which
    // LoadPage takes as the sign to read the keys again; a page change reuses both.
    if (!pageChange) {
        const TSearchFilter filter = Filter();
        TSearchCriteria criteria;
        try {
            criteria = BuildSearchCriteria(filter);
        } catch (const TSearchInputError&) {
            WriteErrorLogQuietly(SearchFailureLogText(filter));
            ForgetSearch();
            ShowErrorBox(TrText(QStringLiteral("Neznámá chyba při pokusu o vyhledávání!")));
            return;
        }
        // Criteria with no conditions are refused, and the previous search stays as it was.
        if (criteria.IsEmpty()) {
            ShowWarningBox(TrText(QStringLiteral("Nesprávně zadané parametry pro vyhledávání!")) + kCrLf
                + TrText(QStringLiteral("Uprav parametry vyhledávání.")));
            return;
        }
        FCriteria = criteria;
        FSearched = true;
        FTotalCount = -1;
        myudSearchPage->SetPosition(1);
    }
    const TWaitCursor cursor;
    // The main window is disabled during the load and then restored to its earlier state, so a
    // window that was already disabled stays disabled.
    const bool enabled = FMainWindow && FMainWindow->isEnabled();
    if (FMainWindow)
        FMainWindow->setEnabled(false);
    LoadPage();
    if (FMainWindow)
        FMainWindow->setEnabled(enabled);
}

void TSearchPage::LoadPage()
{
    // Taken before loading, because FTotalCount changes inside once the keys are read.
    const bool newSearch = FTotalCount < 0;
    // Repaints are suspended from the clearing until the new rows are sorted and the model reset.
    vslSearchResults->setUpdatesEnabled(false);
    ClearResults();
    const bool loaded = RunReported([this] {
        TFbTransaction& transaction = FConnection.ibtrHlavni;
        ReadWork(transaction, [this, &transaction] {
            try {
                // A new search reads the keys of all its rows once; every
                // page is then read by its keys.
                if (FTotalCount < 0) {
                    FKeys = TSearchResultKeys(transaction, FCriteria);
                    FTotalCount = FKeys.Count();
                    // The page count rounds up: 250 rows in pages of 100 give (250+99)/100 = 3
                    // pages.
                    myudSearchPage->SetMaximum(static_cast<int>((FTotalCount + kPageSize - 1) / kPageSize));
                }
                // Only the keys of the current page are read as full rows.
                TSearchResultReader reader(
                    transaction, FConnection.Vendors, FKeys.Page(myudSearchPage->Position(), kPageSize));
                for (TVyhledavani row; reader.Next(row);)
                    PoleVysledkuHledani.push_back(row);
            } catch (const std::bad_alloc&) {
                // When memory runs out, a count still at -1 becomes 0 so a later LoadPage does not
                // read the keys again; the rows read so far are dropped and their memory released.
                FTotalCount = std::max<int64_t>(FTotalCount, 0);
                PoleVysledkuHledani.clear();
                PoleVysledkuHledani.shrink_to_fit();
                ShowWarningBox(TrText(QStringLiteral("Tak to jsi přehnal - zabíráš")) + u' '
                    + GetProcessMemoryText() + u' '
                    + TrText(QStringLiteral("MB RAM a větší spojitý blok paměti ti Windows nedá, protože nemá :)."))
                    + kCrLf + TrText(QStringLiteral("Zadej více parametrů hledání pro zúžení výběru a zkus to znovu.")));
            }
            // The pager is shown only when the rows fill more than one page.
            SetPagerVisible(FTotalCount > kPageSize);
            return true;
        });
    });
    if (loaded) {
        // Rows are sorted by the current sort before the model sees them, so each new page keeps
        // the column order the user chose.
        FSort.Sort(PoleVysledkuHledani);
        FModel->Reset();
        ShowResultCaptions();
    } else if (newSearch) {
        // The keys and the pager still belong to the search before.
        ForgetSearch();
    } else {
        // A failed page of an existing search keeps the keys and pager and shows an empty list.
        ClearResults();
        ShowResultCaptions();
    }
    vslSearchResults->setUpdatesEnabled(true);
}

void TSearchPage::ForgetSearch()
{
    // Returns to the state before any search: no criteria or keys, count 0, a single page and the
    // pager hidden.
    FSearched = false;
    FCriteria = TSearchCriteria();
    FKeys = TSearchResultKeys();
    FTotalCount = 0;
    ClearResults();
    myudSearchPage->SetMaximum(1);
    ShowResultCaptions();
    SetPagerVisible(false);
}

void TSearchPage::ShowResultCaptions()
{
    if (!FSearched) {
        lblSearchResultCount->setText(
            TrText(QStringLiteral("Seznam zařízení odpovídajících parametrům vyhledávání")));
        // Before a search, the pager caption shows zeros.
        lblSrchCount->setText(TrFormat(QStringLiteral("%d z %d ( %d )"), { 0, 0, 0 }));
        return;
    }
    lblSearchResultCount->setText(
        TrFormat(QStringLiteral("Seznam MAC adres odpovídajících parametrům vyhledávání [%d]"),
            { static_cast<qlonglong>(PoleVysledkuHledani.size()) }));
    // The caption gives the page, the page count and the total of rows, with a count still at -1
    // shown as 0.
    lblSrchCount->setText(TrFormat(QStringLiteral("%d z %d ( %d )"),
        { myudSearchPage->Position(), myudSearchPage->Maximum(),
            static_cast<qlonglong>(std::max<int64_t>(FTotalCount, 0)) }));
}

void TSearchPage::ClearResults()
{
    PoleVysledkuHledani.clear();
    FModel->Reset();
}

bool TSearchPage::PagerVisible() const
{
    return FSearched && FTotalCount > kPageSize;
}

void TSearchPage::SetPagerVisible(bool visible)
{
    lblSrchCount->setVisible(visible);
    myudSearchPage->setVisible(visible);
    // The page edit is always hidden here; it appears only after a click on the caption.
    edtSearchPage->setVisible(false);
}

void TSearchPage::ShowPageCaption()
{
    edtSearchPage->hide();
    // Puts the caption back in place of the page edit, visible only when paging applies.
    lblSrchCount->setVisible(PagerVisible());
}

void TSearchPage::PageEditEntered()
{
    bool ok = false;
    // Text that is not a number only closes the edit; a number out of range is clamped by
    // SetPosition inside ChangePage.
    const int page = edtSearchPage->text().toInt(&ok);
    ShowPageCaption();
    if (ok)
        ChangePage(page);
}

int TSearchPage::FocusedResult() const
{
    const QModelIndex current = vslSearchResults->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Opens a reader over every row of the last search, not only the current page; returns null before
// any search.
std::unique_ptr<TSearchResultReader> TSearchPage::AllResults() const
{
    if (!FSearched)
        return nullptr;
    return OpenSearchResults(FConnection, FCriteria);
}

void TSearchPage::SortByColumn(int column)
{
    // Only left clicks sort; a header click while any other button is held is ignored.
    if (QGuiApplication::mouseButtons() & ~Qt::LeftButton)
        return;
    if (!FSort.Click(column))
        return;
    const int focused = FocusedResult();
    // The focused row is remembered by its MacDbId so it can be focused again after sorting moves
    // it.
    const int64_t focusedId = focused >= 0 ? PoleVysledkuHledani[focused].MacDbId : -1;
    FSort.Sort(PoleVysledkuHledani);
    FModel->Reset();
    const QStyle::StandardPixmap arrow = FSort.Descending() ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp;
    // The sorted column's header shows a down arrow when descending and an up arrow when
    // ascending.
    FModel->SetHeaderDecoration(FSort.Column(), QApplication::style()->standardIcon(arrow));
    const auto found = std::find_if(PoleVysledkuHledani.begin(), PoleVysledkuHledani.end(),
        [focusedId](const TVyhledavani& row) { return row.MacDbId == focusedId; });
    if (found != PoleVysledkuHledani.end())
        vslSearchResults->setCurrentIndex(FModel->index(static_cast<int>(found - PoleVysledkuHledani.begin()), scMac));
}

void TSearchPage::OpenResult(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const TVyhledavani& row = PoleVysledkuHledani[static_cast<size_t>(index.row())];
    // Ctrl with a double click emits ShowInMeasData with the row's measurement and device ids
    // instead of opening the detail window.
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) {
        emit ShowInMeasData(row.MereniID, row.MacDbId);
        return;
    }
    // The modal detail window shows coverage on the same map as the popup's coverage items.
    TfMerDet detail(FConnection, FSettings, row.MacDbId, this);
    detail.SetCoverageMap(FCoverageItems->Map());
    detail.exec();
}

void TSearchPage::CopyResultValue(char what)
{
    const int index = FocusedResult();
    if (index < 0)
        return;
    const TVyhledavani& row = PoleVysledkuHledani[static_cast<size_t>(index)];
    QString text;
    switch (what) {
    case 'R':
        text = row.RadioName;
        break;
    case 'S':
        text = row.Ssid;
        break;
    case 'M':
        text = row.Mac;
        break;
    // Any other letter, 'C' among them, copies the position, in decimal or degree form according
    // to the setting.
    default:
        text = DevicePositionClipboardText(PositionOf(row), FSettings.ShowDecimalCoordinates);
        break;
    }
    QGuiApplication::clipboard()->setText(text);
}

bool TSearchPage::TurnPage(int direction)
{
    if (!PagerVisible())
        return false;
    // Unlike the arrows, turning by key or wheel stops at the first and last page rather than
    // wrapping.
    const int page = myudSearchPage->Position() + direction;
    if (page < 1 || page > myudSearchPage->Maximum())
        return false;
    ChangePage(page);
    // Once the new page is loaded, focus goes to its first row when moving forward and to its last
    // when moving back; an empty page leaves focus alone.
    const int row = direction > 0 ? 0 : static_cast<int>(PoleVysledkuHledani.size()) - 1;
    if (row >= 0)
        vslSearchResults->setCurrentIndex(FModel->index(row, scMac));
    return true;
}

bool TSearchPage::ResultKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier) {
        // Ctrl+R, Ctrl+S, Ctrl+M and Ctrl+C copy the radio name, SSID, MAC or position; other Ctrl
        // keys are left to the view.
        static const QList<QPair<int, char>> copies
            = { { Qt::Key_R, 'R' }, { Qt::Key_S, 'S' }, { Qt::Key_M, 'M' }, { Qt::Key_C, 'C' } };
        for (const auto& [copyKey, what] : copies) {
            if (key == copyKey) {
                CopyResultValue(what);
                return true;
            }
        }
        return false;
    }
    const int focused = FocusedResult();
    const int last = static_cast<int>(PoleVysledkuHledani.size()) - 1;
    // Down on the last row or Up on the first turns the page; with an empty list and no focus both
    // values are -1, so Down tries the next page.
    if (key == Qt::Key_Down && focused == last)
        return TurnPage(1);
    if (key == Qt::Key_Up && focused == 0)
        return TurnPage(-1);
    return false;
}

bool TSearchPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == vslSearchResults && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (ResultKey(key->key(), key->modifiers()))
            return true;
    } else if (watched == vslSearchResults->viewport() && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        const int focused = FocusedResult();
        const int last = static_cast<int>(PoleVysledkuHledani.size()) - 1;
        // A wheel turn down on the last row or up on the first turns the page; the event is
        // consumed only when a page was actually turned.
        if ((delta < 0 && focused == last && TurnPage(1)) || (delta > 0 && focused == 0 && TurnPage(-1)))
            return true;
    } else if (watched == lblSrchCount && event->type() == QEvent::MouseButtonPress) {
        // Clicking the caption swaps it for the page edit, filled with the current page and
        // selected for overtyping.
        lblSrchCount->hide();
        edtSearchPage->setText(QString::number(myudSearchPage->Position()));
        edtSearchPage->show();
        edtSearchPage->setFocus();
        edtSearchPage->selectAll();
        return true;
    } else if (watched == edtSearchPage) {
        const bool escape = event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        // Escape or leaving the edit brings back the caption; only Escape is consumed, so focus
        // loss still reaches the edit.
        if (escape || event->type() == QEvent::FocusOut) {
            ShowPageCaption();
            return escape;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TSearchPage::SetCoverageMap(ICoverageMap* map)
{
    FCoverageItems->SetMap(map);
}
