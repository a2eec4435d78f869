/*
 * Builds and runs the main window. The database UI, the session (which reads the settings) and the
 * recording are made in the member initialisers. BuildWindow then creates the tab pages, the
 * status bar and the command objects that share the session, supervisor and settings. Only after
 * that does the session connect to the database; if it fails, or a termination signal comes during
 * start-up, the constructor stops with FStartFailed set and no workers created. After the first
 * show, a posted event continues start-up with the window already on screen. A language change
 * re-sets every caption computed in code.
 */
#include "TfHlavni.h"

#include "TDatabaseCommands.h"
#include "TDbUserInterface.h"
#include "TExceptionReport.h"
#include "TLanguageCommands.h"
#include "TListCommands.h"
#include "TMainDbSync.h"
#include "TMapCommands.h"
#include "TMapLinks.h"
#include "TMapObjectCommands.h"
#include "TMeasurementTab.h"
#include "TProgramClose.h"
#include "TRadioChoice.h"
#include "TRotatorCommands.h"
#include "TRunCoordinator.h"
#include "TSettingsCommands.h"
#include "TStatusBarPanels.h"
#include "TSweepCommand.h"
#include "TfOProgramu.h"
#include "WindowBounds.h"
#include "browse/widgets/TMeasDataPage.h"
#include "browse/widgets/TSearchPage.h"
#include "core/ErrorLog.h"
#include "core/QuietErrorLog.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "exchange/widgets/TExportCommands.h"
#include "exchange/widgets/TImportCommands.h"
#include "localisation/widgets/TWindowTranslator.h"
#include "locate/widgets/TLiveLocate.h"
#include "measurement/WatchDeviceList.h"
#include "recording/THandOverEvent.h"
#include "recording/TMainDatabase.h"
#include "recording/TStatusTimer.h"
#include "recording/TWorkerSupervisor.h"
#include "scanner/script/TDataParser.h"
#include "session/TDbInformation.h"
#include "session/TSession.h"
#include "session/TTerminationSignals.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <exception>

namespace {
constexpr int kDesignedWidth = 1200;
constexpr int kDesignedHeight = 800;
} // namespace

TfHlavni::TfHlavni(QWidget* parent)
    : QMainWindow(parent)
    , FDbUi(std::make_unique<TDbUserInterface>(
          this, [this] { return FRuns && FRuns->RunActive(); }, [this] { FProgramClose->EndProgram(); }))
    , FSession(std::make_unique<TSession>(*FDbUi))
    , FNastaveni(FSession->Settings())
    , FRecording(std::make_unique<TRecording>(*FSession,
          TRecording::TWorkerServices { FMessages, FSounds, [] { return std::make_unique<TDataParser>(); } }))
{
    TExceptionReport::SetEnabled(true);
    setObjectName(QStringLiteral("fHlavni"));
    resize(kDesignedWidth, kDesignedHeight);
    // The session has read the settings file, the recording the watch list.
    ApplyWindowBounds(*this, FNastaveni.WindowBounds);
    FLanguage = new TLanguageCommands(FNastaveni, this);
    BuildWindow();
    // Needs FRuns and FMainDbSync, so it can only be built after BuildWindow has created them.
    FProgramClose = new TProgramClose(
        *FRecording, *FRuns, *FMainDbSync, *FSession, [this] { SaveSettings(); }, this);
    // Before connecting: a signal while start-up asks a question answers it
    // "no" and ends the program.
    connect(new TTerminationSignals(this), &TTerminationSignals::Requested, FProgramClose,
        &TProgramClose::CloseOnSignal);
    const bool connected = FSession->ConnectAtStartup(
        [this](const QString& question) { return UseLocalDatabaseInstead(question); });
    // The connection attempt was the last start-up question, so the closer is told start-up has
    // ended.
    FProgramClose->StartupEnded();
    // The window stays without an attached database or workers; StartExitCode then gives 0 if a
    // signal ended start-up and 1 otherwise.
    if (!connected || FProgramClose->SignalledAtStart()) {
        FStartFailed = true;
        return;
    }
    FRecording->AttachDatabase();
    FRuns->SetStorage(&Database());
    FRuns->WatchOutage(FSession->Outage());
    setWindowTitle(TrText(QStringLiteral("Skarvo ver. ")) + QStringLiteral(SKARVO_VERSION_TEXT));
    Supervisor().SetStatusMessageText(QStringLiteral("..."));
    FillMikrotikCombo();

    Supervisor().CreateWorkers();
    FRadioChoice->FillBandCombos();
    FillMikrotikCombo();
    // The measurement counter restarts from zero at every start.
    FNastaveni.MeasCounter = 0;
    Supervisor().SetWantedMikrotikState(msConnected);
    ConnectSignals();
    FMapCommands->NastavMapu();
    UpdateStatusBar();
    // The status timer starts last, once the signals are connected and the status bar has been
    // filled once.
    StatusTimer().EnableTimer();
}

TfHlavni::~TfHlavni()
{
    // The workers stop before the window's members and children are destroyed.
    FRecording->StopWorkers();
    TExceptionReport::SetEnabled(false);
}

void TfHlavni::BuildWindow()
{
    // The pages come first because the run, sweep, radio and rotator commands built below need the
    // measurement tab.
    pcHlavni = new QTabWidget(this);
    pcHlavni->setObjectName(QStringLiteral("pcHlavni"));
    FMeasurementTab = new TMeasurementTab(LiveTable(), WatchList(), FNastaveni, pcHlavni);
    pcHlavni->addTab(FMeasurementTab, TrText(QStringLiteral("Měření")));
    FMeasDataPage = new TMeasDataPage(FSession->Connection(), FNastaveni, this, pcHlavni);
    pcHlavni->addTab(FMeasDataPage, TrText(QStringLiteral("Naměřená data")));
    // Through PageChanged, the measurement-data page reloads its list each time it is selected.
    connect(pcHlavni, &QTabWidget::currentChanged, this, &TfHlavni::PageChanged);
    FSearchPage = new TSearchPage(FSession->Connection(), FNastaveni, this, pcHlavni);
    pcHlavni->addTab(FSearchPage, TrText(QStringLiteral("Vyhledávat v databázi")));
    // A search hit switches to the measurement-data page and focuses the stored device there.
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
    setCentralWidget(pcHlavni);

    FStatusPanels = new TStatusBarPanels(this);
    statusBar()->addWidget(FStatusPanels, 1);
    statusBar()->setSizeGripEnabled(true);

    FRuns = new TRunCoordinator(
        FNastaveni, Supervisor(), StatusTimer(), LiveTable(), WatchList(), *FMeasurementTab, this, this);
    FSweep = new TSweepCommand(Supervisor(), FNastaveni, LiveTable(), *FMeasurementTab->LiveLocate(), this);
    FRadioChoice = new TRadioChoice(FNastaveni, Supervisor(), StatusTimer(), *FMeasurementTab, this);
    FRotatorCommands = new TRotatorCommands(FNastaveni, Supervisor(), *FMeasurementTab, *FStatusPanels, this);
    BuildMenus();
}

void TfHlavni::BuildMenus()
{
    QMenu* program = menuBar()->addMenu(TrText(QStringLiteral("Program")));
    program->setObjectName(QStringLiteral("mniProgram"));
    FDatabaseCommands = new TDatabaseCommands(FNastaveni, FSession->Backup(), this);
    FDatabaseCommands->AddActions(program);
    // The window itself is the ISettingsReactions that the settings commands call back after the
    // dialog is saved.
    FSettingsCommands = new TSettingsCommands(
        { *FSession, Supervisor(), StatusTimer(), *FRuns, LiveTable(), WatchList(), FreqRuleList() }, *this,
        this);
    FSettingsCommands->AddAction(program);
    FLanguage->AddAuthoringAction(program);
    // Every source of database change (emptying, restore, stored run, replacement by
    // synchronisation, import) makes the data page reload.
    connect(FDatabaseCommands, &TDatabaseCommands::DatabaseEmptied, this, &TfHlavni::ShowDatabaseEmptied);
    connect(FDatabaseCommands, &TDatabaseCommands::DatabaseEmptied, FMeasDataPage,
        &TMeasDataPage::DatabaseChanged);
    connect(FDatabaseCommands, &TDatabaseCommands::DatabaseRestored, FMeasDataPage,
        &TMeasDataPage::DatabaseChanged);
    connect(FRuns, &TRunCoordinator::RunStored, FMeasDataPage, &TMeasDataPage::DatabaseChanged);
    FMainDbSync = new TMainDbSync(*FSession, this);
    connect(FMainDbSync, &TMainDbSync::DatabaseReplaced, FMeasDataPage, &TMeasDataPage::DatabaseChanged);
    connect(FSettingsCommands, &TSettingsCommands::SynchronizeNowRequested, FMainDbSync,
        &TMainDbSync::SynchronizeNow);
    // The first callback tells the imports whether a run or a measurement is under way; the second
    // makes the database finish its live writes.
    auto* imports = new TImportCommands(
        FSession->Connection(), FSession->Store(),
        [this] { return FRuns->RunActive() || MeasurementInProgress(); },
        [this] { Database().FinishLiveWrites(); }, this);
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

    (new TListCommands(FSession->Connection(), FNastaveni, this))->AddMenu(menuBar());

    QMenu* map = menuBar()->addMenu(TrText(QStringLiteral("Mapa")));
    map->setObjectName(QStringLiteral("mniMapa"));
    FMapCommands->AddMainMenuActions(map);

    menuBar()->setObjectName(QStringLiteral("mmHlavni"));
    FLanguage->AddMenu(menuBar());
    connect(FLanguage, &TLanguageCommands::LanguageChanged, this, &TfHlavni::ChangeLanguage);
}

void TfHlavni::ChangeLanguage()
{
    // Captions set in code are set again below, after the widgets are translated.
    FLanguage->Translator().WinControl_Translate(this);
    Supervisor().AktualizujUkazateleStavu();
    UpdateStatusBar();
    if (auto* watchCaption = findChild<QLabel*>(QStringLiteral("lblWatchList")))
        watchCaption->setText(WatchList().Caption());
    // The row count is shown when the scan list has rows, otherwise the plain caption.
    if (const int rows = LiveTable().Model().rowCount(); rows > 0)
        FMeasurementTab->ShowScanListCount(rows);
    else
        FMeasurementTab->ShowScanListCaption();
    FSearchPage->ShowResultCaptions();
    FMeasDataPage->ShowListCaptions();
    FRotatorCommands->ShowAzimuthHint();
    FRuns->ShowButtonCaptions();
    FMapCommands->UpdateMenuCaptions();
}

void TfHlavni::PageChanged(int index)
{
    // The measurement list is fetched only when its page is selected, not on every tab change.
    if (pcHlavni->widget(index) == FMeasDataPage)
        FMeasDataPage->GetMeasList();
}

void TfHlavni::ConnectSignals()
{
    TWorkerSupervisor& workers = Supervisor();
    connect(FRecording.get(), &TRecording::LiveTableUpdated, FMeasurementTab->LiveLocate(),
        &TLiveLocate::TakeCycle);
    connect(&workers, &TWorkerSupervisor::MeasurementTick, this, &TfHlavni::OnMeasurementTick);
    connect(&workers, &TWorkerSupervisor::StatusChanged, this, &TfHlavni::UpdateStatusBar);
    new TMapLinks(*FMapCommands, { *pcHlavni, *FMeasurementTab, *FMeasDataPage, *FSearchPage }, *FRecording,
        FSession->Connection(), this);
    FSearchPage->ShowResultCaptions();
    FMeasDataPage->ShowListCaptions();
    FRotatorCommands->ShowAzimuthHint();
}

void TfHlavni::SaveSettings()
{
    // The bounds are taken before Save, so they are written with the rest of the settings.
    FNastaveni.WindowBounds = WindowBoundsOf(*this);
    const bool saved = FNastaveni.Save();
    // The watch list is saved even when the settings file failed. Errors from that save or from
    // the log are only written quietly and never rethrown.
    try {
        WatchList().SaveWatchList();
        if (!saved)
            WriteErrorLog(QStringLiteral("Nastavení se nepodařilo uložit do souboru \"%1\".")
                              .arg(TNastaveni::SettingsFilePath()));
    } catch (const std::exception& error) {
        // Nothing more can be done while the program closes.
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    }
}

void TfHlavni::FillMikrotikCombo()
{
    FRadioChoice->FillMikrotikCombo();
}

int TfHlavni::StartExitCode() const
{
    // Meaningful only after a failed start: 0 when a termination signal ended start-up, 1 when the
    // connection failed.
    return FProgramClose->SignalledAtStart() ? 0 : 1;
}

bool TfHlavni::MeasurementInProgress() const
{
    return FRecording->Supervisor().MeasurementInProgress();
}

void TfHlavni::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Start-up continues on the first show only.
    if (FirstFormShow)
        return;
    FirstFormShow = true;
    FLanguage->SelectStoredLanguage();
    // Posting the event lets showEvent return first, so the remaining start-up runs from the event
    // loop with the window already shown.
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
        Supervisor().SetStatusMessageText(status);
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
    // Only "Yes" means use the local database; "No" and "Cancel" both give false.
    return ShowMessageDialog(question, mtConfirmation, { mbYes, mbNo, mbCancel }, mbYes) == mrYes;
}

void TfHlavni::MapProxyChanged()
{
    FMapCommands->NastavProxyMapy();
}

void TfHlavni::MapSourcesChanged()
{
    FMapCommands->NastavOfflineMapy();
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
    LiveTable().Clear();
    FMeasurementTab->ShowScanListCaption();
    FSearchPage->ForgetSearch();
}

void TfHlavni::ShowAbout()
{
    // The About dialog gets information read from the main database transaction and runs modally.
    TDbInformation information(FSession->Connection().ibtrHlavni);
    TfOProgramu about(information, this);
    about.exec();
}

void TfHlavni::OnMeasurementTick()
{
    FMeasurementTab->ShowScanListCount(LiveTable().Model().rowCount());
    // Old devices are hidden only while the HideNonactiveScanListDevices setting is on.
    if (FNastaveni.HideNonactiveScanListDevices)
        LiveTable().HideOldScanDevices();
}

void TfHlavni::UpdateStatusBar()
{
    const TWorkerSupervisor& workers = Supervisor();
    // The array order matches the panels spGps, spCompas, spRotator and spMikrotik.
    FStatusPanels->SetPanels(
        { workers.GpsStatus(), workers.CompasStatus(), workers.RotatorStatus(), workers.MikrotikStatus() },
        workers.StatusMessageText());
}

void TfHlavni::closeEvent(QCloseEvent* event)
{
    // Whether the window may close is decided by TProgramClose.
    if (FProgramClose->MayClose())
        event->accept();
    else
        event->ignore();
}
