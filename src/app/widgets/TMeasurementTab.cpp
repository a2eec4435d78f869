/*
 * Builds the measurement tab's widgets and layouts in the constructor and exposes them as public
 * members for other code to fill and drive. The live list page owns the live-locate row, which is
 * inserted into the page's layout and follows the device focused in the list. The splitter between
 * the live part and the watch list restores the watch list's size from the settings and records it
 * there on every move. An event filter swallows wheel turns on the profile combo and turns double
 * clicks on the dBm label into a signal.
 */
#include "TMeasurementTab.h"

#include "TSpinnerPicture.h"
#include "core/Translation.h"
#include "locate/widgets/TLiveLocate.h"
#include "measurement/ScanDeviceList.h"
#include "measurement/widgets/ScanListPage.h"
#include "measurement/widgets/ScanListView.h"
#include "measurement/widgets/VybranyPanel.h"
#include "measurement/widgets/WatchListPanel.h"
#include "settings/TNastaveni.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the same pointer, so a widget can be created and named inside
// the member initialiser list.
template <typename TWidget> TWidget* Named(TWidget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The frame interval handed to the spinner picture.
constexpr int kAnimFrameMs = 100;

} // namespace

TMeasurementTab::TMeasurementTab(
    ScanDeviceList& liveTable, WatchDeviceList& watchList, TNastaveni& settings, QWidget* parent)
    : QWidget(parent)
    , cbbMikrotik(Named(new QComboBox(this), "cbbMikrotik"))
    , cbbBand(Named(new QComboBox(this), "cbbBand"))
    , cbbFreqRange(Named(new QComboBox(this), "cbbFreqRange"))
    , edtMeasName(Named(new QLineEdit(this), "edtMeasName"))
    , btnRunMeasurement(
          Named(new QPushButton(TrText(QStringLiteral("Spustit SCAN")), this), "btnRunMeasurement"))
    , btnSnooper(Named(new QPushButton(TrText(QStringLiteral("Spustit SNOOPER")), this), "btnSnooper"))
    , imgAnimMeas(Named(new TSpinnerPicture(kAnimFrameMs, this), "imgAnimMeas"))
    , lblDbm(Named(new QLabel(QStringLiteral("dBm"), this), "lblDbm"))
    , lblRunWaiting(Named(new QLabel(this), "lblRunWaiting"))
    , lblScanList(Named(new QLabel(this), "lblScanList"))
    , pnlWatchList(new WatchListPanel(watchList, settings, this))
    , splWatchList(Named(new QSplitter(Qt::Vertical, this), "splWatchList"))
    , FLivePage(new ScanListPage(liveTable, settings, this))
    , FLiveLocate(new TLiveLocate(liveTable, settings, FLivePage))
{
    // The locate row goes second in the page's layout, but only when that layout is a QVBoxLayout;
    // otherwise it is not placed.
    if (auto* pageLayout = qobject_cast<QVBoxLayout*>(FLivePage->layout()))
        pageLayout->insertWidget(1, FLiveLocate->Row());
    // Each device focused in the live list is shown by the live-locate row.
    connect(FLivePage->List(), &ScanListView::DeviceFocused, FLiveLocate, &TLiveLocate::ShowDevice);
    // StrongFocus keeps the combo from taking focus by wheel. Together with the event filter, this
    // stops a stray wheel turn from changing the profile.
    cbbMikrotik->setFocusPolicy(Qt::StrongFocus);
    cbbMikrotik->setMinimumContentsLength(16);
    cbbMikrotik->installEventFilter(this);
    cbbBand->setMinimumContentsLength(12);
    cbbFreqRange->setMinimumContentsLength(20);
    edtMeasName->setPlaceholderText(TrText(QStringLiteral("Název měření")));
    edtMeasName->setMinimumWidth(220);
    ShowScanListCaption();
    // Filtered so that a double click on the label raises DataLoggingToggleRequested.
    lblDbm->installEventFilter(this);
    lblDbm->setToolTip(TrText(QStringLiteral("Dvojklik zapne nebo vypne logování dat z MIKROTIKU")));

    auto* radioRow = new QHBoxLayout;
    radioRow->addWidget(Named(new QLabel(TrText(QStringLiteral("Mikrotik:")), this), "lblMikrotik"));
    radioRow->addWidget(cbbMikrotik);
    radioRow->addWidget(Named(new QLabel(TrText(QStringLiteral("Pásmo:")), this), "lblPasmo"));
    radioRow->addWidget(cbbBand);
    radioRow->addWidget(Named(new QLabel(TrText(QStringLiteral("Frekvence:")), this), "lblFrekvence"));
    radioRow->addWidget(cbbFreqRange);
    radioRow->addStretch(1);
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(Named(new QLabel(TrText(QStringLiteral("Název měření:")), this), "lblNazevMereni"));
    runRow->addWidget(edtMeasName, 1);
    runRow->addWidget(btnRunMeasurement);
    runRow->addWidget(btnSnooper);
    runRow->addWidget(imgAnimMeas);

    lblRunWaiting->setWordWrap(true);
    lblRunWaiting->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    lblRunWaiting->hide();

    auto* livePart = new QWidget(splWatchList);
    auto* liveLayout = new QVBoxLayout(livePart);
    liveLayout->setContentsMargins(0, 0, 0, 0);
    auto* captionRow = new QHBoxLayout;
    captionRow->addWidget(lblScanList, 1);
    captionRow->addWidget(lblDbm);
    liveLayout->addLayout(captionRow);
    liveLayout->addWidget(FLivePage, 1);

    splWatchList->addWidget(livePart);
    splWatchList->addWidget(pnlWatchList);
    // Without a saved size, the live part gets three shares of the height for each one share of
    // the watch list.
    splWatchList->setStretchFactor(0, 3);
    splWatchList->setStretchFactor(1, 1);
    // A saved watch-list size (non-negative) is applied against a first size of 1.
    if (settings.SpliterWatchlist >= 0)
        splWatchList->setSizes({ 1, settings.SpliterWatchlist });
    connect(splWatchList, &QSplitter::splitterMoved, this,
        [this, &settings] { settings.SpliterWatchlist = splWatchList->sizes().value(1); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(radioRow);
    layout->addLayout(runRow);
    layout->addWidget(lblRunWaiting);
    layout->addWidget(splWatchList, 1);
}

VybranyPanel* TMeasurementTab::Panel() const
{
    return FLivePage->Panel();
}

QProgressBar* TMeasurementTab::LevelGauge() const
{
    // Found by object name inside the panel; findChild gives nullptr when the panel has no such
    // child.
    return Panel()->findChild<QProgressBar*>(QStringLiteral("pbVybranyLevel"));
}

QLabel* TMeasurementTab::AzimuthLabel() const
{
    return Panel()->findChild<QLabel*>(QStringLiteral("lblVybranyAzimut"));
}

void TMeasurementTab::ShowScanListCaption()
{
    lblScanList->setText(TrText(QStringLiteral("WiFi zařízení naskenovaná v aktuálním měření")));
}

void TMeasurementTab::ShowScanListCount(int rows)
{
    // The row count is formatted into the same caption, as in "[12]" after the text.
    lblScanList->setText(
        TrFormat(QStringLiteral("WiFi zařízení naskenovaná v aktuálním měření [%d]"), { rows }));
}

bool TMeasurementTab::eventFilter(QObject* watched, QEvent* event)
{
    // A wheel turned over the profile combo would switch the radio.
    if (watched == cbbMikrotik && event->type() == QEvent::Wheel)
        return true;
    // The double click is consumed, so the label does nothing else with it.
    if (watched == lblDbm && event->type() == QEvent::MouseButtonDblClick) {
        emit DataLoggingToggleRequested();
        return true;
    }
    // All other events take the normal route.
    return QWidget::eventFilter(watched, event);
}
