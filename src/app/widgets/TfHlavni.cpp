#include "TfHlavni.h"

#include "ReadyRotator.h"
#include "TDatabaseCommands.h"
#include "TDbUserInterface.h"
#include "TDbWorkScope.h"
#include "TExceptionReport.h"
#include "TLanguageCommands.h"
#include "TMapCommands.h"
#include "TMapObjectCommands.h"
#include "TMainDbSync.h"
#include "TMeasurementTab.h"
#include "TRunCoordinator.h"
#include "TSearchResultPoints.h"
#include "TSettingsCommands.h"
#include "TStatusBarPanels.h"
#include "TSweepCommand.h"
#include "TfOProgramu.h"
#include "TfUkoncovani.h"
#include "app/RotatorWheel.h"
#include "app/TDbInformation.h"
#include "app/THandOverEvent.h"
#include "app/TMainDatabase.h"
#include "app/TStatusTimer.h"
#include "app/TTerminationSignals.h"
#include "core/widgets/TWaitCursor.h"
#include "app/TWorkerSupervisor.h"
#include "browse/widgets/TMeasDataPage.h"
#include "browse/widgets/TOccupancyCommand.h"
#include "browse/widgets/TSearchPage.h"
#include "browse/widgets/TfSezVyrobcu.h"
#include "browse/widgets/TfSezpro.h"
#include "core/Coordinates.h"
#include "database/DbWork.h"
#include "database/fb/FbError.h"
#include "core/ErrorLog.h"
#include "core/Translation.h"
#include "core/widgets/DimmingLayer.h"
#include "core/widgets/MessageDialogs.h"
#include "exchange/widgets/TImportCommands.h"
#include "exchange/widgets/TExportCommands.h"
#include "instruments/TRotator.h"
#include "locate/widgets/TLiveLocate.h"
#include "localisation/widgets/TWindowTranslator.h"
#include "core/QuietErrorLog.h"
#include "map/widgets/TSimpleOsmMap.h"
#include "measurement/ScanDeviceList.h"
#include "measurement/WatchDeviceList.h"
#include "measurement/widgets/WatchListPanel.h"
#include "scanner/TMikrotikController.h"
#include "profiles/BandLists.h"
#include "scanner/script/TDataParser.h"
#include "session/TSession.h"
#include "settings/FreqRules.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QWheelEvent>
#include <exception>

namespace {
constexpr int kDesignedWidth = 1200;
constexpr int kDesignedHeight = 800;
constexpr int kKeepBound = -1;

int BoundOr(int stored, int designed)
{
    return stored == kKeepBound ? designed : stored;
}

// Selects the stored text, else the first item, and returns what is selected.
QString SelectStoredItem(QComboBox* combo, const QStringList& items, const QString& stored)
{
    combo->clear();
    combo->addItems(items);
    const int index = combo->findText(stored);
    combo->setCurrentIndex(index >= 0 ? index : (items.isEmpty() ? -1 : 0));
    return combo->currentText();
}
} // namespace

TfHlavni::TfHlavni(QWidget* parent)
    : QMainWindow(parent)
    , FDbUi(std::make_unique<TDbUserInterface>(
          this, [this] { return FRuns && FRuns->RunActive(); }, [this] { EndProgram(); }))
    , FSession(std::make_unique<TSession>(*FDbUi))
    , FNastaveni(FSession->Settings())
    , FScanList(new ScanDeviceList(FNastaveni, this))
    , FWatchList(new WatchDeviceList(FNastaveni, this))
    , FSupervisor(new TWorkerSupervisor(
          FNastaveni, FMessages, FSounds, [] { return std::make_unique<TDataParser>(); }, this))
    , FStatusTimer(new TStatusTimer([this] { FSupervisor->AktualizujUkazateleStavu(); }, this))
{
    TExceptionReport::SetEnabled(true);
    setObjectName(QStringLiteral("fHlavni"));
    resize(kDesignedWidth, kDesignedHeight);
    FScanList->SetSoundPlayer(&FSounds);
    FScanList->SetInstrumentSource(
        [this](std::optional<TMonotonicMs> moment) { return FSupervisor->InstrumentsAt(moment); });
    FWatchList->SetSoundPlayer(&FSounds);

    LoadSettings();
    FLanguage = new TLanguageCommands(FNastaveni, this);
    BuildFreqRuleList(FFreqRuleList, FNastaveni.ExtraColorsDef);
    FScanList->SetFreqRuleList(FFreqRuleList);
    FDatabase = std::make_unique<TMainDatabase>(*FSession, *FScanList);
    BuildWindow();
    // Before connecting: a signal while start-up asks a question answers it
    // "no" and ends the program.
    FSignals = new TTerminationSignals(this);
    connect(FSignals, &TTerminationSignals::Requested, this, &TfHlavni::CloseOnSignal);
    const bool connected = FSession->ConnectAtStartup(
        [this](const QString& question) { return UseLocalDatabaseInstead(question); });
    FStarting = false;
    if (!connected || FSignalledAtStart) {
        FStartFailed = true;
        return;
    }
    FScanList->SetPersistence(&FDatabase->LivePersistence());
    FRuns->SetStorage(FDatabase.get());
    FRuns->WatchOutage(FSession->Outage());
    connect(&FSession->Outage(), &TDbOutage::StatusTextChanged, FSupervisor,
        &TWorkerSupervisor::SetStatusMessageText);
    setWindowTitle(TrText(QStringLiteral("Skarvo ver. ")) + QStringLiteral(SKARVO_VERSION_TEXT));
    FSupervisor->SetStatusMessageText(QStringLiteral("..."));
    FillMikrotikCombo();

    FSupervisor->CreateWorkers();
    FillBandCombos();
    FillMikrotikCombo();
    FNastaveni.MeasCounter = 0;
    FSupervisor->SetWantedMikrotikState(msConnected);
    ConnectSignals();
    FMapCommands->NastavMapu();
    UpdateStatusBar();
    FStatusTimer->EnableTimer();
}

TfHlavni::~TfHlavni()
{
    FStatusTimer->DisableTimer();
    FSupervisor->DestroyWorkers();
    TExceptionReport::SetEnabled(false);
}

void TfHlavni::BuildWindow()
{
    pcHlavni = new QTabWidget(this);
    pcHlavni->setObjectName(QStringLiteral("pcHlavni"));
    FMeasurementTab = new TMeasurementTab(*FScanList, *FWatchList, FNastaveni, pcHlavni);
    pcHlavni->addTab(FMeasurementTab, TrText(QStringLiteral("Měření")));
    FMeasDataPage = new TMeasDataPage(FSession->Connection(), FNastaveni, this, pcHlavni);
    pcHlavni->addTab(FMeasDataPage, TrText(QStringLiteral("Naměřená data")));
    connect(pcHlavni, &QTabWidget::currentChanged, this, &TfHlavni::PageChanged);
    FSearchPage = new TSearchPage(FSession->Connection(), FNastaveni, this, pcHlavni);
    pcHlavni->addTab(FSearchPage, TrText(QStringLiteral("Vyhledávat v databázi")));
    connect(FSearchPage, &TSearchPage::ShowInMeasData, this, [this](int64_t measurementId, int64_t deviceId) {
        pcHlavni->setCurrentWidget(FMeasDataPage);
        FMeasDataPage->FocusStoredDevice(measurementId, deviceId);
    });
    // The export commands live in the two pages' popups; the window owns them.
    new TExportCommands(FSession->Connection(), FNastaveni, *FMeasDataPage, *FSearchPage, this);
    auto* tsMapa = new QWidget(pcHlavni);
    tsMapa->setObjectName(QStringLiteral("tsMapa"));
    FMapCommands = new TMapCommands(FNastaveni, tsMapa);
    pcHlavni->addTab(tsMapa, TrText(QStringLiteral("Mapa")));
    QAction* searchToMap = FSearchPage->pmSearchList->addAction(TrText(QStringLiteral("Přidat výsledek hledání do mapy")));
    searchToMap->setObjectName(QStringLiteral("mniHledaniDoMapy"));
    connect(searchToMap, &QAction::triggered, this, &TfHlavni::AddSearchResultsToMap);
    setCentralWidget(pcHlavni);

    FStatusPanels = new TStatusBarPanels(this);
    statusBar()->addWidget(FStatusPanels, 1);
    statusBar()->setSizeGripEnabled(true);

    FRuns = new TRunCoordinator(
        FNastaveni, *FSupervisor, *FStatusTimer, *FScanList, *FWatchList, *FMeasurementTab, this, this);
    FSweep = new TSweepCommand(*FSupervisor, FNastaveni, *FScanList, *FMeasurementTab->LiveLocate(), this);
    BuildMenus();
}

void TfHlavni::BuildMenus()
{
    QMenu* program = menuBar()->addMenu(TrText(QStringLiteral("Program")));
    program->setObjectName(QStringLiteral("mniProgram"));
    FDatabaseCommands = new TDatabaseCommands(FNastaveni, FSession->Backup(), this);
    FDatabaseCommands->AddActions(program);
    FSettingsCommands = new TSettingsCommands(
        { *FSession, *FSupervisor, *FStatusTimer, *FRuns, *FScanList, *FWatchList, FFreqRuleList }, *this,
        this);
    FSettingsCommands->AddAction(program);
    FLanguage->AddAuthoringAction(program);
    connect(FDatabaseCommands, &TDatabaseCommands::DatabaseEmptied, this, &TfHlavni::ShowDatabaseEmptied);
    connect(FDatabaseCommands, &TDatabaseCommands::DatabaseEmptied, FMeasDataPage, &TMeasDataPage::DatabaseChanged);
    connect(FDatabaseCommands, &TDatabaseCommands::DatabaseRestored, FMeasDataPage, &TMeasDataPage::DatabaseChanged);
    connect(FRuns, &TRunCoordinator::RunStored, FMeasDataPage, &TMeasDataPage::DatabaseChanged);
    FMainDbSync = new TMainDbSync(*FSession, this);
    connect(FMainDbSync, &TMainDbSync::DatabaseReplaced, FMeasDataPage, &TMeasDataPage::DatabaseChanged);
    connect(FSettingsCommands, &TSettingsCommands::SynchronizeNowRequested, FMainDbSync,
        &TMainDbSync::SynchronizeNow);
    auto* imports = new TImportCommands(
        FSession->Connection(), FSession->Store(),
        [this] { return FRuns->RunActive() || MeasurementInProgress(); },
        [this] { FDatabase->FinishLiveWrites(); }, this);
    imports->AddActions(program);
    connect(imports, &TImportCommands::DataImported, FMeasDataPage, &TMeasDataPage::DatabaseChanged);
    program->addSeparator();
    QAction* about = program->addAction(TrText(QStringLiteral("O programu")));
    about->setObjectName(QStringLiteral("mniOProgramu"));
    connect(about, &QAction::triggered, this, &TfHlavni::ShowAbout);
    program->addSeparator();
    QAction* end = program->addAction(TrText(QStringLiteral("Konec")));
    end->setObjectName(QStringLiteral("mniKonec"));
    connect(end, &QAction::triggered, this, &QWidget::close);

    QMenu* lists = menuBar()->addMenu(TrText(QStringLiteral("Seznamy")));
    lists->setObjectName(QStringLiteral("mniSeznamy"));
    QAction* operators = lists->addAction(TrText(QStringLiteral("Seznam provozovatelů a prohřešků")));
    operators->setObjectName(QStringLiteral("mniSeznamProvozovatelu"));
    connect(operators, &QAction::triggered, this, &TfHlavni::ShowOperators);
    QAction* vendors = lists->addAction(TrText(QStringLiteral("Seznam výrobců")));
    vendors->setObjectName(QStringLiteral("mniSeznamVyrobcu"));
    connect(vendors, &QAction::triggered, this, &TfHlavni::ShowVendors);

    QMenu* map = menuBar()->addMenu(TrText(QStringLiteral("Mapa")));
    map->setObjectName(QStringLiteral("mniMapa"));
    FMapCommands->AddMainMenuActions(map);

    menuBar()->setObjectName(QStringLiteral("mmHlavni"));
    FLanguage->AddMenu(menuBar());
    connect(FLanguage, &TLanguageCommands::LanguageChanged, this, &TfHlavni::ChangeLanguage);
}

void TfHlavni::ChangeLanguage()
{
    FLanguage->Translator().WinControl_Translate(this);
    FSupervisor->AktualizujUkazateleStavu();
    UpdateStatusBar();
    if (auto* watchCaption = findChild<QLabel*>(QStringLiteral("lblWatchList")))
        watchCaption->setText(FWatchList->Caption());
    const int rows = FScanList->Model().rowCount();
    FMeasurementTab->lblScanList->setText(rows > 0
            ? TrFormat(QStringLiteral("WiFi zařízení naskenovaná v aktuálním měření [%d]"), { rows })
            : TrText(QStringLiteral("WiFi zařízení naskenovaná v aktuálním měření")));
    FSearchPage->ShowResultCaptions();
    FMeasDataPage->ShowListCaptions();
    if (QLabel* azimuth = FMeasurementTab->AzimuthLabel())
        azimuth->setToolTip(FNastaveni.AzimuthHintText());
    const TMikrotikControllerState wanted = FSupervisor->WantedMikrotikState();
    FMeasurementTab->btnRunMeasurement->setText(
        TrText(wanted == msScan ? QStringLiteral("Ukončit SCAN") : QStringLiteral("Spustit SCAN")));
    FMeasurementTab->btnSnooper->setText(
        TrText(wanted == msSnoop ? QStringLiteral("Ukončit SNOOPER") : QStringLiteral("Spustit SNOOPER")));
    FMapCommands->UpdateMenuCaptions();
}

// Every row of the last search, over all pages, read by one query.
void TfHlavni::AddSearchResultsToMap()
{
    TSearchResultPoints points(*FSearchPage);
    try {
        ReadWork(FSession->Connection().ibtrHlavni,
            [&] { return FMapCommands->Objects().AddSearchResults(points, this); });
    } catch (const TFbError& error) {
        WriteErrorLog(error.Message());
        ShowErrorBox(error.Message());
    }
}

void TfHlavni::PageChanged(int index)
{
    if (pcHlavni->widget(index) == FMeasDataPage)
        FMeasDataPage->GetMeasList();
}

void TfHlavni::ShowOperators()
{
    TfSezpro operators(FSession->Connection(), FNastaveni, -1, this);
    operators.exec();
}

void TfHlavni::ShowVendors()
{
    // Reading the vendor table may take a while: the window is dimmed meanwhile.
    std::unique_ptr<TfSezVyrobcu> vendors;
    {
        const TWaitCursor cursor;
        const TDbWorkScope loading(this, QString());
        vendors = std::make_unique<TfSezVyrobcu>(FSession->Connection(), FNastaveni, this);
    }
    vendors->exec();
}

void TfHlavni::ConnectSignals()
{
    connect(FSupervisor, &TWorkerSupervisor::ScanCycle, this, &TfHlavni::ProcessScanCycle);
    connect(FSupervisor, &TWorkerSupervisor::MeasurementTick, this, &TfHlavni::OnMeasurementTick);
    connect(FSupervisor, &TWorkerSupervisor::StatusChanged, this, &TfHlavni::UpdateStatusBar);
    connect(FSupervisor, &TWorkerSupervisor::GpsMarkerMoved, FMapCommands, &TMapCommands::OnGpsMarkerMoved);
    connect(FMapCommands, &TMapCommands::GpsDisplayChanged, this,
        [this](bool shown) { FSupervisor->Gps().SetPostMapUpdates(shown); });
    FWatchList->SetMapObjects(&FMapCommands->Objects().WatchMapObjects());
    FWatchList->SetPointLookQuestion([this]() -> std::optional<TMapPointLook> {
        const std::optional<TMapPointStyle> style = FMapCommands->Objects().AskPointStyle(this);
        if (!style)
            return std::nullopt;
        return TMapPointLook { style->ImagePath, style->Color, style->Size };
    });
    connect(FMeasurementTab->pnlWatchList, &WatchListPanel::ShowOnMap, this, [this](const QString& mac) {
        FMapCommands->Objects().ShowOnMap(mac);
        pcHlavni->setCurrentWidget(&FMapCommands->Page());
    });
    TEstimateMapObjects& estimates = FMapCommands->Objects().EstimateMapObjects();
    estimates.SetMapShower([this] { pcHlavni->setCurrentWidget(&FMapCommands->Page()); });
    FMeasDataPage->SetEstimateMap(&estimates);
    FMeasDataPage->SetCoverageMap(&FMapCommands->Map());
    FSearchPage->SetCoverageMap(&FMapCommands->Map());
    new TOccupancyCommand(FMapCommands->Popup(), FMapCommands->Map(), FDatabase->Connection(), this);
    FMapCommands->Objects().SetGpsFixSource([this]() -> std::optional<TNamedPosition> {
        const TGPRMCData fix = FSupervisor->Snapshot().SharedGpsData();
        if (!fix.Valid)
            return std::nullopt;
        return TNamedPosition { QStringLiteral("GPS"), ApplyHemisphereSign(QString(fix.LatChar), fix.LatCoord),
            ApplyHemisphereSign(QString(fix.LongChar), fix.LongCoord) };
    });
    connect(FStatusPanels, &TStatusBarPanels::RotatorMenuRequested, this, &TfHlavni::ShowRotatorMenu);
    connect(FMeasurementTab, &TMeasurementTab::DataLoggingToggleRequested, this,
        &TfHlavni::ToggleScannerDataLogging);
    connect(FMeasurementTab->cbbMikrotik, &QComboBox::activated, this, &TfHlavni::MikrotikComboSelected);
    connect(FMeasurementTab->cbbBand, &QComboBox::currentTextChanged, this,
        [this](const QString& text) { FNastaveni.SelFreqBand = text; });
    connect(FMeasurementTab->cbbFreqRange, &QComboBox::currentTextChanged, this,
        [this](const QString& text) { FNastaveni.SelFreqRange = text; });
    if (QProgressBar* gauge = FMeasurementTab->LevelGauge())
        gauge->installEventFilter(this);
    FSearchPage->ShowResultCaptions();
    FMeasDataPage->ShowListCaptions();
    if (QLabel* azimuth = FMeasurementTab->AzimuthLabel()) {
        azimuth->setContextMenuPolicy(Qt::CustomContextMenu);
        azimuth->setToolTip(FNastaveni.AzimuthHintText());
        connect(azimuth, &QWidget::customContextMenuRequested, this, &TfHlavni::ShowAzimuthMenu);
    }
}

void TfHlavni::LoadSettings()
{
    // The session has read the settings file.
    FWatchList->LoadWatchList();
    ApplyWindowBounds();
}

void TfHlavni::ApplyWindowBounds()
{
    const TWindowBounds& bounds = FNastaveni.WindowBounds;
    move(BoundOr(bounds.Left, x()), BoundOr(bounds.Top, y()));
    resize(BoundOr(bounds.Width, width()), BoundOr(bounds.Height, height()));
}

void TfHlavni::SaveSettings()
{
    FNastaveni.WindowBounds = { x(), y(), width(), height() };
    const bool saved = FNastaveni.Save();
    try {
        FWatchList->SaveWatchList();
        if (!saved)
            WriteErrorLog(QStringLiteral("Nastavení se nepodařilo uložit do souboru \"%1\".")
                              .arg(TNastaveni::SettingsFilePath()));
    } catch (const std::exception& error) {
        // Nothing more can be done while the program closes.
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    }
}

void TfHlavni::FillBandCombos()
{
    FNastaveni.SelFreqBand = SelectStoredItem(
        FMeasurementTab->cbbBand, SplitListItems(FNastaveni.MikrotikBandCombo), FNastaveni.SelFreqBand);
    FNastaveni.SelFreqRange = SelectStoredItem(
        FMeasurementTab->cbbFreqRange, SplitListItems(FNastaveni.MikrotikFreqCombo), FNastaveni.SelFreqRange);
}

void TfHlavni::FillMikrotikCombo()
{
    QComboBox* combo = FMeasurementTab->cbbMikrotik;
    const QString selected = FNastaveni.SelMikDevName;
    const QSignalBlocker block(combo);
    combo->clear();
    for (const TMikDev& profile : FNastaveni.MikrotikList)
        combo->addItem(profile.Name);
    combo->setCurrentIndex(combo->findText(selected));
}

void TfHlavni::MikrotikComboSelected()
{
    const QString name = FMeasurementTab->cbbMikrotik->currentText();
    DisableTimer();
    if (FMeasurementTab->cbbMikrotik->findText(name) < 0 || name.isEmpty()) {
        FMeasurementTab->cbbMikrotik->setCurrentIndex(-1);
        FNastaveni.SelMikDevName.clear();
        FSupervisor->Scanner().AllowMissingProfileWarning();
    } else {
        FNastaveni.SelMikDevName = name;
    }
    FSupervisor->MuteMikrotikFailureSound();
    FSupervisor->Scanner().ReconectMikrotikThread();
    EnableTimer();
}

bool TfHlavni::MeasurementInProgress() const
{
    return FSupervisor->MeasurementInProgress();
}

void TfHlavni::DisableTimer()
{
    FStatusTimer->DisableTimer();
}

void TfHlavni::EnableTimer()
{
    FStatusTimer->EnableTimer();
}

void TfHlavni::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (FirstFormShow)
        return;
    FirstFormShow = true;
    FLanguage->SelectStoredLanguage();
    QCoreApplication::postEvent(this, new QEvent(kStartupContinuationEvent));
}

void TfHlavni::customEvent(QEvent* event)
{
    if (event->type() == kStartupContinuationEvent)
        StartupContinuation();
}

void TfHlavni::StartupContinuation()
{
    const QString status = FSession->RecoverLeftovers(
        [this](const QString& name) { FMeasurementTab->edtMeasName->setText(name); });
    if (!status.isEmpty())
        FSupervisor->SetStatusMessageText(status);
    raise();
    activateWindow();
    // The day's backup keeps this station's database as it was before a
    // synchronisation may replace it with the main copy.
    FSession->DailyBackup();
    FMainDbSync->AtStartup();
    FSettingsCommands->OfferFirstProfile();
}

bool TfHlavni::UseLocalDatabaseInstead(const QString& question)
{
    return ShowMessageDialog(question, mtConfirmation, { mbYes, mbNo, mbCancel }, mbYes) == mrYes;
}

void TfHlavni::MapProxyChanged()
{
    FMapCommands->NastavProxyMapy();
}

void TfHlavni::ShowRecordCountColumn()
{
    FMeasDataPage->ShowRecordCountColumn();
}

void TfHlavni::ShowDatabaseEmptied()
{
    // A refused emptying keeps the list of the run under way: its entries
    // cleared now would be stored a second time by the next cycles.
    if (FRuns->RunActive())
        return;
    FScanList->Clear();
    FMeasurementTab->lblScanList->setText(
        TrText(QStringLiteral("WiFi zařízení naskenovaná v aktuálním měření")));
    FSearchPage->ForgetSearch();
}

void TfHlavni::ShowAbout()
{
    TDbInformation information(FSession->Connection().ibtrHlavni);
    TfOProgramu about(information, this);
    about.exec();
}

void TfHlavni::EndProgram()
{
    FClosed = true;
    close();
    QCoreApplication::exit(1);
}

void TfHlavni::ProcessScanCycle(const QString& preparedLines, TMonotonicMs screenArrival)
{
    FScanList->BeginUpdate();
    FScanList->UpdateScanList(preparedLines, screenArrival);
    FScanList->EndUpdate();
    FMeasurementTab->LiveLocate()->TakeCycle();
    if (FWatchList->WatchListEdit())
        return;
    FWatchList->CheckWatchList(*FScanList, FSupervisor->Snapshot().SharedGpsData());
}

void TfHlavni::OnMeasurementTick()
{
    FMeasurementTab->lblScanList->setText(
        TrFormat(QStringLiteral("WiFi zařízení naskenovaná v aktuálním měření [%d]"),
            { FScanList->Model().rowCount() }));
    if (FNastaveni.HideNonactiveScanListDevices)
        FScanList->HideOldScanDevices();
}

void TfHlavni::UpdateStatusBar()
{
    FStatusPanels->SetPanels({ FSupervisor->GpsStatus(), FSupervisor->CompasStatus(),
                                 FSupervisor->RotatorStatus(), FSupervisor->MikrotikStatus() },
        FSupervisor->StatusMessageText());
}

void TfHlavni::ShowRotatorMenu(const QPoint& globalPos)
{
    QMenu menu(this);
    QAction* mouse = menu.addAction(TrText(QStringLiteral("Ovládat rotátor kolečkem myši")));
    mouse->setCheckable(true);
    mouse->setChecked(FNastaveni.MouseRotatorControl);
    menu.addAction(TrText(QStringLiteral("Nastav NULOVOU polohu")));
    QAction* chosen = menu.exec(globalPos);
    if (!chosen)
        return;
    TRotator* rotator = ReadyRotator(*FSupervisor);
    if (!rotator)
        return;
    if (chosen == mouse) {
        FNastaveni.MouseRotatorControl = !FNastaveni.MouseRotatorControl;
    } else {
        rotator->RotationToPosition(0);
        FNastaveni.RotatorJob = rjRotationToPosition;
    }
}

void TfHlavni::ShowAzimuthMenu(const QPoint& pos)
{
    QLabel* label = FMeasurementTab->AzimuthLabel();
    QMenu menu(this);
    auto* group = new QActionGroup(&menu);
    QAction* compass = menu.addAction(TrText(QStringLiteral("Azimut podle KOMPASU")));
    QAction* both = menu.addAction(TrText(QStringLiteral("Azimut podle KOMPASU a ROTÁTORU")));
    for (QAction* action : { compass, both }) {
        action->setCheckable(true);
        group->addAction(action);
    }
    (FNastaveni.AzimutZKompasu ? compass : both)->setChecked(true);
    QAction* chosen = menu.exec(label->mapToGlobal(pos));
    if (!chosen)
        return;
    FNastaveni.AzimutZKompasu = chosen == compass;
    label->setToolTip(FNastaveni.AzimuthHintText());
}

void TfHlavni::ToggleScannerDataLogging()
{
    try {
        TMikrotikController* controller = FSupervisor->Scanner().Controller();
        if (!controller)
            throw std::runtime_error("no scanner controller");
        controller->SetLogDataToFile(!controller->LogDataToFile());
    } catch (const std::exception&) {
        WriteErrorLogQuietly(QStringLiteral("Nepodařilo se změnit nastavení logování dat z MIKROTIKU!"));
    }
}

bool TfHlavni::RotatorWheel(bool towardsUser)
{
    TRotator* rotator = FSupervisor->Rotator().Rotator();
    const TRotatorWheelStep step = RotatorWheelStep(FNastaveni.RotatorJob, towardsUser);
    if (!rotator || step.Command == TRotatorCommand::None)
        return true;
    switch (step.Command) {
    case TRotatorCommand::TurnLeft:
        rotator->RotationToLeft();
        break;
    case TRotatorCommand::TurnRight:
        rotator->RotationToRight();
        break;
    default:
        rotator->StopRotation();
        break;
    }
    FNastaveni.RotatorJob = step.Job;
    return true;
}

bool TfHlavni::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && watched == FMeasurementTab->LevelGauge()
        && FNastaveni.MouseRotatorControl) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->angleDelta().y() != 0)
            return RotatorWheel(wheel->angleDelta().y() < 0);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfHlavni::closeEvent(QCloseEvent* event)
{
    if (FClosed || CloseProgram()) {
        event->accept();
        return;
    }
    event->ignore();
}

bool TfHlavni::CloseProgram()
{
    if (IsClosing)
        return false;
    IsClosing = true;
    {
        const TWaitCursor cursor;
        DisableTimer();
    }
    QPointer<QWidget> layer = ShowDimmingLayer(this);
    auto closing = std::make_unique<TfUkoncovani>(this);
    setEnabled(false);
    const auto keepRunning = [&] {
        IsClosing = false;
        closing.reset();
        delete layer;
        setEnabled(true);
        EnableTimer();
    };
    try {
        if (!FNoQuestions && (FRuns->RunActive() || MeasurementInProgress())) {
            const QString question = (FRuns->RunWaitsToBeSaved() ? RunWaitingText()
                                                                  : TrText(QStringLiteral("Právě probíhá měření!")))
                + QStringLiteral("\r") + TrText(QStringLiteral("Opravdu chceš program ukončit?"));
            if (!ConfirmAction(question, TrText(QStringLiteral("Ukončování programu")))) {
                keepRunning();
                return false;
            }
        }
        FSupervisor->DestroyWorkers();
        SaveSettings();
    } catch (const std::exception& error) {
        // The window stays usable; the user may try again.
        keepRunning();
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
        ShowErrorBox(QString::fromUtf8(error.what()));
        return false;
    }
    // Synchronised only once the workers are gone: the synchronisation lets
    // events through while it copies, backs up and restores, and a scanner
    // still handing over scan cycles would write into the database being
    // copied or replaced. After the question, so that a close the user takes
    // back has not synchronised.
    if (!FNoQuestions)
        FMainDbSync->AtClose();
    FSession->DisconnectQuietly();
    closing.reset();
    delete layer;
    FClosed = true;
    return true;
}

QString TfHlavni::RunWaitingText()
{
    return TrText(QStringLiteral("Měření čeká na uložení, databáze je nedostupná!")) + QStringLiteral("\r")
        + TrText(QStringLiteral("Co databáze z měření dostala, nabídne příští spuštění programu k uložení; "
                                "zbytek měření bude ztracen."));
}

void TfHlavni::CloseOnSignal()
{
    if (FClosed)
        return;
    FNoQuestions = true;
    FSignalledAtStart = FSignalledAtStart || FStarting;
    // A question waits for the user: it is answered "no"; long work (the
    // window disabled) is let finish. Then the shutdown runs.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
    // While starting, later questions are answered "no" as well; the
    // constructor then ends the program.
    if (FStarting || !isEnabled() || QApplication::activeModalWidget()) {
        QTimer::singleShot(100, this, &TfHlavni::CloseOnSignal);
        return;
    }
    close();
    QCoreApplication::exit(0);
}
