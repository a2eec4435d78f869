/*
 * Program settings dialog: a list of captions on the left switches a stack of pages that are built
 * here or by separate page widgets. LoadValues copies the referenced TNastaveni into the widgets.
 * ConnectChangeFlags is called after it and connects user edits to flags in FChanges. btnSaveClick
 * first asks the host to stop a running measurement when profile or database changes need that,
 * then writes the widgets back into the same TNastaveni and accepts. The host, through
 * INastChovHost, also answers the server test, while SynchronizeNowRequested leaves synchronising
 * to whoever receives the signal.
 */
#include "TfNastChov.h"

#include "INastChovHost.h"
#include "SoundChoice.h"
#include "TColourBox.h"
#include "TComPortBox.h"
#include "TFreqRulePage.h"
#include "TGpsSourcePage.h"
#include "TKmlColourDots.h"
#include "TOfflineMapList.h"
#include "TProfilePage.h"
#include "core/NamedObject.h"
#include "core/ProgramFolder.h"
#include "core/Translation.h"
#include "core/ValueText.h"
#include "core/widgets/MessageDialogs.h"
#include "instruments/SerialPortList.h"
#include "instruments/TComPortSetup.h"
#include "settings/RuleRows.h"
#include "settings/TNastaveni.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
constexpr int kShownSoundName = 19;

// Captions are UTF-8 literals and pass through TrText before they are shown.
QCheckBox* CheckBox(QWidget* parent, const char* name, const char* text)
{
    return Named(new QCheckBox(TrText(QString::fromUtf8(text)), parent), name);
}

// QSpinBox clamps later setValue calls into [minimum, maximum]; for example, a stored restart
// count of 2 is shown as 5.
QSpinBox* SpinBox(QWidget* parent, const char* name, int minimum, int maximum, int step = 1)
{
    auto* spin = Named(new QSpinBox(parent), name);
    spin->setRange(minimum, maximum);
    spin->setSingleStep(step);
    return spin;
}

QWidget* Page(const char* name)
{
    // Created without a parent; QStackedWidget::addWidget in the constructor takes the page over.
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    return page;
}

// The ports offered: the machine's serial ports and the pseudo-terminals or
// links the three setups name.
QStringList PortItems(const TNastaveni& settings)
{
    QStringList configured;
    // Each setup string is parsed only for its port, and the three ports are passed to
    // SerialPortList together.
    for (const QString& setup : { settings.GPSSetupStr, settings.CompasSetupStr, settings.RotatorSetupStr })
        configured << TComPortSetup::Parse(setup).Port;
    return SerialPortList(configured);
}
} // namespace

TfNastChov::TfNastChov(TNastaveni& settings, INastChovHost& host, QWidget* parent)
    : QDialog(parent)
    , FSettings(settings)
    , FHost(host)
    , lstStranky(Named(new QListWidget(this), "lstStranky"))
    , pcStranky(Named(new QStackedWidget(this), "pcStranky"))
    , btnSave(Named(new QPushButton(TrText(QStringLiteral("Uložit")), this), "btnSave"))
    , btnCancel(Named(new QPushButton(TrText(QStringLiteral("Zrušit")), this), "btnCancel"))
{
    setObjectName(QStringLiteral("fNastChov"));
    setWindowTitle(TrText(QStringLiteral("Nastavení programu")));
    // One port list serves all three port boxes and is computed once from the settings as loaded.
    const QStringList ports = PortItems(settings);
    // These page widgets get no parent here; adding them to pcStranky below reparents them.
    FGpsPage = new TGpsSourcePage(ports);
    FKompasPort = new TComPortBox(QStringLiteral("Kompas"), ports);
    FRotatorPort = new TComPortBox(QStringLiteral("Rotator"), ports);
    FProfilePage = new TProfilePage;
    FProfilePage->setObjectName(QStringLiteral("tsMikrotik"));
    // ShowPage uses a TPage value as the list row, so this order has to follow the order of
    // TPage's values, with the GPS page at npGps.
    const std::pair<const char*, QWidget*> pages[] = {
        { "GPS", FGpsPage },
        { "Kompas", FKompasPort },
        { "Rotátor", FRotatorPort },
        { "Mikrotik", FProfilePage },
        { "Měření", BuildMeasurementPage() },
        { "Barvy", BuildColourPage() },
        { "Mapa", BuildMapPage() },
        { "Databáze", BuildDatabasePage() },
        { "Ostatní", BuildOtherPage() },
    };
    // List rows and stack pages are added in the same loop, so the currentRowChanged connection
    // maps each caption to its page.
    for (const auto& [caption, page] : pages) {
        lstStranky->addItem(TrText(QString::fromUtf8(caption)));
        pcStranky->addWidget(page);
    }
    lstStranky->setFixedWidth(130);
    connect(lstStranky, &QListWidget::currentRowChanged, pcStranky, &QStackedWidget::setCurrentIndex);

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    body->addWidget(lstStranky);
    body->addWidget(pcStranky, 1);
    layout->addLayout(body, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, &TfNastChov::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Filling the widgets before ConnectChangeFlags means that loading sets none of the flags
    // connected there.
    LoadValues();
    ConnectChangeFlags();
    ShowPage(npGps);
    resize(760, 520);
}

void TfNastChov::ShowPage(TPage page)
{
    // Setting the row switches the stack through the currentRowChanged connection.
    lstStranky->setCurrentRow(page);
}

QString TfNastChov::NewScanScript() const
{
    // Empty until the script workbench has been confirmed on the Mikrotik page.
    return FProfilePage->NewScanScript();
}

QString TfNastChov::NewScnooperScript() const
{
    return FProfilePage->NewSnooperScript();
}

QWidget* TfNastChov::BuildMeasurementPage()
{
    QWidget* page = Page("tsMereni");
    chkAllDataToOneMeas = CheckBox(page, "chkAllDataToOneMeas", "všechna data do jednoho měření (do změny názvu)");
    rbAddToTop = Named(new QRadioButton(TrText(QStringLiteral("nová zařízení přidávat na začátek tabulky")), page),
        "rbAddToTop");
    rbAddToEnd = Named(
        new QRadioButton(TrText(QStringLiteral("nová zařízení přidávat na konec tabulky")), page), "rbAddToEnd");
    chkHideNonactive = CheckBox(
        page, "chkHideNonactive", "skrýt zařízení v seznamu naskenovaných zařízení pokud");
    // Hide delay from 2 to 60, shown with a "min" label.
    spnHideDelay = SpinBox(page, "spnHideDelay", 2, 60);
    spnRestartCount = SpinBox(page, "spnRestartCount", 5, 1000);
    chkDisableAutoRestart
        = CheckBox(page, "chkDisableAutoRestart", "nepoužívat automatický restart skenování");
    chkPlayFailure = CheckBox(page, "chkPlayFailure", "při zaznamenání výpadku přehraj zvuk:");
    lblFailureSound = Named(new QLabel(page), "lblFailureSound");
    btnFailureSound = Named(new QPushButton(QStringLiteral("..."), page), "btnFailureSound");
    chkAssignMac = CheckBox(page, "chkAssignMac", "aktivovat funkci přiřazování MAC adres");
    // Metres run from 10 to 30000 in steps of 5, and days from 0 to 365.
    spnAssignMetres = SpinBox(page, "spnAssignMetres", 10, 30000, 5);
    spnAssignDays = SpinBox(page, "spnAssignDays", 0, 365);
    chkPlayWatch = CheckBox(page, "chkPlayWatch", "při nalezení zařízení přehraj zvuk");
    lblWatchSound = Named(new QLabel(page), "lblWatchSound");
    btnWatchSound = Named(new QPushButton(QStringLiteral("..."), page), "btnWatchSound");
    // Watch interval from 1 to 720, shown in minutes.
    spnWatchInterval = SpinBox(page, "spnWatchInterval", 1, 720);
    chkWatchAutoHide
        = CheckBox(page, "chkWatchAutoHide", "nalezené zařízení automaticky skrýt z watchlistu a mapy");

    const auto row = [](std::initializer_list<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        for (QWidget* widget : widgets)
            line->addWidget(widget);
        line->addStretch();
        return line;
    };
    const auto unit = [page](const char* text) { return new QLabel(TrText(QString::fromUtf8(text)), page); };
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(chkAllDataToOneMeas);
    layout->addWidget(rbAddToTop);
    layout->addWidget(rbAddToEnd);
    layout->addLayout(row({ chkHideNonactive, spnHideDelay, unit("min") }));
    layout->addLayout(row({ unit("počet restartů:"), spnRestartCount, chkDisableAutoRestart }));
    layout->addLayout(row({ chkPlayFailure, lblFailureSound, btnFailureSound }));
    layout->addLayout(row({ chkAssignMac, spnAssignMetres, unit("m"), spnAssignDays, unit("dní") }));
    layout->addLayout(row({ chkPlayWatch, lblWatchSound, btnWatchSound }));
    layout->addLayout(row({ unit("interval upozornění:"), spnWatchInterval, unit("min") }));
    layout->addWidget(chkWatchAutoHide);
    layout->addStretch();

    // ChooseSound takes the member path by reference, so the chosen file lands in
    // FKomunikaceVypadekWav or FZarizeniNalezenoWav and reaches the settings only on save.
    connect(btnFailureSound, &QPushButton::clicked, this,
        [this] { ChooseSound(FKomunikaceVypadekWav, lblFailureSound); });
    connect(btnWatchSound, &QPushButton::clicked, this, [this] { ChooseSound(FZarizeniNalezenoWav, lblWatchSound); });
    // These boxes enable or disable the restart count and the MAC assignment fields through
    // UpdateEnabledControls.
    for (QCheckBox* box : { chkDisableAutoRestart, chkAssignMac })
        connect(box, &QCheckBox::toggled, this, &TfNastChov::UpdateEnabledControls);
    return page;
}

QWidget* TfNastChov::BuildColourPage()
{
    QWidget* page = Page("tsBarvy");
    clrOnlineAp = Named(new TColourBox(page), "clrOnlineAp");
    clrOnlineClient = Named(new TColourBox(page), "clrOnlineClient");
    clrOnlineText = Named(new TColourBox(page), "clrOnlineText");
    clrOfflineText = Named(new TColourBox(page), "clrOfflineText");
    FRulePage = new TFreqRulePage(page);
    FRulePage->setObjectName(QStringLiteral("pnlFreqRules"));
    auto* form = new QFormLayout;
    form->addRow(TrText(QStringLiteral("Pozadí aktivního zařízení (AP):")), clrOnlineAp);
    form->addRow(TrText(QStringLiteral("Pozadí aktivního zařízení (klient):")), clrOnlineClient);
    form->addRow(TrText(QStringLiteral("Barva textu aktivního zařízení:")), clrOnlineText);
    form->addRow(TrText(QStringLiteral("Barva textu NEaktivního zařízení:")), clrOfflineText);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(FRulePage, 1);
    return page;
}

QWidget* TfNastChov::BuildMapPage()
{
    QWidget* page = Page("tsMapa");
    rbDecimal = Named(
        new QRadioButton(TrText(QStringLiteral("desetiný formát -> \"N49.554757° / E17.876587°\"")), page), "rbDecimal");
    rbDms = Named(new QRadioButton(TrText(QStringLiteral("formát stupně, minuty, vteřiny")), page), "rbDms");
    auto* group = Named(new QGroupBox(TrText(QStringLiteral("Volba barev pro export do GoogleEarth")), page),
        "grpGoogleColours");
    FKmlDots = new TKmlColourDots(group);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(FKmlDots);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(rbDecimal);
    layout->addWidget(rbDms);
    layout->addWidget(group);
    FOfflineMaps = new TOfflineMapList(page);
    layout->addWidget(FOfflineMaps, 1);
    // This flag is connected while the page is built, and LoadValues clears FChanges after filling
    // the list, so loading leaves it unset.
    connect(FOfflineMaps, &TOfflineMapList::Changed, this, [this] { FChanges.MapSourcesChanged = true; });
    return page;
}

QWidget* TfNastChov::BuildDatabasePage()
{
    QWidget* page = Page("tsDatabaze");
    chkLocalDb = CheckBox(page, "chkLocalDb", "připojovat se k lokální databázi");
    chkServerDb = CheckBox(page, "chkServerDb", "připojovat se k databázovému serveru");
    // Both groups are enabled or disabled as a whole by the database kind in
    // UpdateEnabledControls.
    grpLocalDb = Named(new QGroupBox(page), "grpLocalDb");
    chkDailyBackup = CheckBox(grpLocalDb, "chkDailyBackup", "při prvním spuštění v daném dni vytvořit zálohu");
    edtMainDbPath = Named(new QLineEdit(grpLocalDb), "edtMainDbPath");
    btnMainDbPath = Named(new QPushButton(QStringLiteral("..."), grpLocalDb), "btnMainDbPath");
    chkSyncOnStart = CheckBox(grpLocalDb, "chkSyncOnStart", "synchronizovat databázi při spuštění programu");
    chkSyncOnClose = CheckBox(grpLocalDb, "chkSyncOnClose", "synchronizovat databázi při ukončení programu");
    btnSyncNow = Named(new QPushButton(TrText(QStringLiteral("Synchronizuj teď")), grpLocalDb), "btnSyncNow");
    auto* local = new QVBoxLayout(grpLocalDb);
    local->addWidget(chkDailyBackup);
    auto* path = new QHBoxLayout;
    path->addWidget(new QLabel(TrText(QStringLiteral("Cesta k hlavní databázi: ")), grpLocalDb));
    path->addWidget(edtMainDbPath, 1);
    path->addWidget(btnMainDbPath);
    local->addLayout(path);
    local->addWidget(chkSyncOnStart);
    local->addWidget(chkSyncOnClose);
    local->addWidget(btnSyncNow, 0, Qt::AlignLeft);

    grpServerDb = Named(new QGroupBox(page), "grpServerDb");
    edtServerAddress = Named(new QLineEdit(grpServerDb), "edtServerAddress");
    edtServerDb = Named(new QLineEdit(grpServerDb), "edtServerDb");
    btnTestServer = Named(new QPushButton(TrText(QStringLiteral("Otestovat připojení")), grpServerDb), "btnTestServer");
    auto* server = new QFormLayout(grpServerDb);
    server->addRow(TrText(QStringLiteral("Adresa serveru:")), edtServerAddress);
    server->addRow(TrText(QStringLiteral("Databáze:")), edtServerDb);
    server->addRow(btnTestServer);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(chkLocalDb);
    layout->addWidget(grpLocalDb);
    layout->addWidget(chkServerDb);
    layout->addWidget(grpServerDb);
    layout->addStretch();

    // The two kinds exclude each other.
    connect(chkLocalDb, &QCheckBox::clicked, this, [this] {
        // A click toggles the box first; forcing it back on means a click on the ticked box leaves
        // the same kind chosen instead of none.
        chkLocalDb->setChecked(true);
        chkServerDb->setChecked(false);
        UpdateEnabledControls();
    });
    connect(chkServerDb, &QCheckBox::clicked, this, [this] {
        chkServerDb->setChecked(true);
        chkLocalDb->setChecked(false);
        UpdateEnabledControls();
    });
    connect(btnMainDbPath, &QPushButton::clicked, this, &TfNastChov::ChooseMainDbFolder);
    connect(btnSyncNow, &QPushButton::clicked, this, [this] {
        // Sends the path and kind as they currently stand in the dialog, not the saved settings.
        emit SynchronizeNowRequested(edtMainDbPath->text(), chkServerDb->isChecked() ? dckServer : dckLocal);
    });
    connect(btnTestServer, &QPushButton::clicked, this, &TfNastChov::TestServer);
    return page;
}

QWidget* TfNastChov::BuildOtherPage()
{
    QWidget* page = Page("tsOstatni");
    chkNoRecordCount = CheckBox(page, "chkNoRecordCount", "NEnačítat počet záznamů pro jednotlivá zařízení");
    chkSpeedUp = CheckBox(page, "chkSpeedUp", "počet měření zjišťovat až po označení zařízení");
    auto* proxy = Named(new QGroupBox(page), "grpProxy");
    // The checkbox belongs to the page, not the proxy group; UpdateEnabledControls disables only
    // the four fields.
    chkUseProxy = CheckBox(page, "chkUseProxy", "použít proxy sever");
    edtProxyIp = Named(new QLineEdit(proxy), "edtProxyIp");
    edtProxyPort = Named(new QLineEdit(proxy), "edtProxyPort");
    edtProxyLogin = Named(new QLineEdit(proxy), "edtProxyLogin");
    edtProxyPass = Named(new QLineEdit(proxy), "edtProxyPass");
    // A password is never shown in clear.
    edtProxyPass->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout(proxy);
    form->addRow(TrText(QStringLiteral("IP adresa:")), edtProxyIp);
    form->addRow(TrText(QStringLiteral("Port:")), edtProxyPort);
    form->addRow(TrText(QStringLiteral("Login:")), edtProxyLogin);
    form->addRow(TrText(QStringLiteral("Heslo:")), edtProxyPass);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(chkNoRecordCount);
    layout->addWidget(chkSpeedUp);
    layout->addWidget(chkUseProxy);
    layout->addWidget(proxy);
    layout->addStretch();
    // chkNoRecordCount controls chkSpeedUp, and chkUseProxy controls the four proxy fields.
    for (QCheckBox* box : { chkNoRecordCount, chkUseProxy })
        connect(box, &QCheckBox::toggled, this, &TfNastChov::UpdateEnabledControls);
    return page;
}

void TfNastChov::LoadValues()
{
    FGpsPage->Load(FSettings);
    FKompasPort->Load(FSettings.CompasSetupStr);
    FRotatorPort->Load(FSettings.RotatorSetupStr);
    // Profile files are kept in the devices folder under the program path.
    FProfilePage->Load(FSettings.MikrotikList, ProgramPath(QStringLiteral("devices")), FSettings.UseParsingScripts);

    chkAllDataToOneMeas->setChecked(FSettings.AllDataToOneMeas);
    (FSettings.ScanListAddToTop ? rbAddToTop : rbAddToEnd)->setChecked(true);
    chkHideNonactive->setChecked(FSettings.HideNonactiveScanListDevices);
    spnHideDelay->setValue(FSettings.ScanlistHideDelay);
    spnRestartCount->setValue(FSettings.ScanResetCount);
    chkDisableAutoRestart->setChecked(FSettings.DisableMikrotikAutoRestart);
    chkPlayFailure->setChecked(FSettings.PlayFailureInfo);
    // A sound setting is resolved through ProgramPath only when it is not empty; an empty one
    // stays empty, meaning no sound.
    FKomunikaceVypadekWav = FSettings.FailureSound.isEmpty() ? QString() : ProgramPath(FSettings.FailureSound);
    ShowSound(FKomunikaceVypadekWav, lblFailureSound);
    // ChovaniProgramu holds "metres;days;flag;". For example, "500;1;1;" splits into three parts,
    // giving 500 m, 1 day and MAC assignment on. A missing or non-numeric part falls back to 500
    // or 1, and the flag is on only when the third part is exactly "1".
    const QStringList behaviour = FSettings.ChovaniProgramu.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    bool ok = false;
    const int metres = behaviour.value(0).toInt(&ok);
    spnAssignMetres->setValue(ok ? metres : 500);
    const int days = behaviour.value(1).toInt(&ok);
    spnAssignDays->setValue(ok ? days : 1);
    chkAssignMac->setChecked(behaviour.size() >= 3 && behaviour.at(2) == QLatin1String("1"));
    chkPlayWatch->setChecked(FSettings.PlayWatchInfo);
    FZarizeniNalezenoWav = FSettings.WatchSound.isEmpty() ? QString() : ProgramPath(FSettings.WatchSound);
    ShowSound(FZarizeniNalezenoWav, lblWatchSound);
    spnWatchInterval->setValue(FSettings.MinWatchInterval);
    chkWatchAutoHide->setChecked(FSettings.WatchListAutoHide);

    // Qt::red is passed to HexTextToColor as the colour to use for each of the four boxes.
    clrOnlineAp->SetColour(HexTextToColor(FSettings.ScanOnlineTableColorHex, Qt::red));
    clrOnlineClient->SetColour(HexTextToColor(FSettings.ScanOnlineClientColorHex, Qt::red));
    clrOnlineText->SetColour(HexTextToColor(FSettings.ScanOnlineTextColorHex, Qt::red));
    clrOfflineText->SetColour(HexTextToColor(FSettings.ScanOfflineTextColorHex, Qt::red));
    FRulePage->Load(FSettings.UseExtraScanListColors, FSettings.ExtraColorsDef);

    (FSettings.ShowDecimalCoordinates ? rbDecimal : rbDms)->setChecked(true);
    FKmlDots->Load(FSettings.GoogleTraceColor);
    FOfflineMaps->Load(FSettings.MapOfflineFiles);

    // Each box mirrors one kind; a kind that is neither of the two leaves both boxes unticked.
    chkLocalDb->setChecked(FSettings.DbConnectionKind == dckLocal);
    chkServerDb->setChecked(FSettings.DbConnectionKind == dckServer);
    chkDailyBackup->setChecked(FSettings.DbLocalAutomaticDatabaseBackup);
    edtMainDbPath->setText(FSettings.DbLocalPath.isEmpty() ? QString() : QDir::cleanPath(FSettings.DbLocalPath));
    chkSyncOnStart->setChecked(FSettings.DbLocalChekMainDbVersionOnStart);
    chkSyncOnClose->setChecked(FSettings.DbLocalChekMainDbVersionOnClose);
    edtServerAddress->setText(FSettings.DbServerAddress);
    edtServerDb->setText(FSettings.DbServerDatabase);

    // The box states the inverse of ShowMacRecordCount, and SaveMeasurementValues inverts it back.
    chkNoRecordCount->setChecked(!FSettings.ShowMacRecordCount);
    chkSpeedUp->setChecked(FSettings.SpeedUpDeviceList);
    chkUseProxy->setChecked(FSettings.Proxy.UseProxy);
    edtProxyIp->setText(FSettings.Proxy.IP);
    edtProxyPort->setText(FSettings.Proxy.Port);
    edtProxyLogin->setText(FSettings.Proxy.Login);
    edtProxyPass->setText(FSettings.Proxy.Pass);
    // Called once after all states are set, because the toggled signals that call it fire only on
    // actual changes.
    UpdateEnabledControls();
    // Clears any flag raised while the widgets were filled.
    FChanges = {};
}

// Only what the user does sets a flag; loading sets none.
void TfNastChov::ConnectChangeFlags()
{
    connect(FRulePage, &TFreqRulePage::RulesChanged, this, [this] { FChanges.ExtraFreqColorChanged = true; });
    // textEdited is used because the setText calls in LoadValues do not emit it.
    for (QLineEdit* edit : { edtProxyIp, edtProxyPort, edtProxyLogin, edtProxyPass })
        connect(edit, &QLineEdit::textEdited, this, [this] { FChanges.ProxySettingsChanged = true; });
    connect(chkUseProxy, &QCheckBox::clicked, this, [this] { FChanges.ProxySettingsChanged = true; });
    connect(FGpsPage, &TGpsSourcePage::SourceChanged, this, [this] { FChanges.GpsSettingsChanged = true; });
    // The compass's parity is saved but takes effect at its next connection.
    connect(FKompasPort, &TComPortBox::SetupChanged, this, [this] { FChanges.KompasSettingsChanged = true; });
    connect(FRotatorPort, &TComPortBox::SetupChanged, this, [this] { FChanges.RotatorSettingsChanged = true; });
    connect(FRotatorPort, &TComPortBox::ParityChanged, this, [this] { FChanges.RotatorSettingsChanged = true; });
    connect(FProfilePage, &TProfilePage::ProfilesChanged, this, [this] { FChanges.MikrotikSettingsChanged = true; });
    connect(FProfilePage, &TProfilePage::ScriptUseChanged, this, [this] { FChanges.ScriptUseChanged = true; });
    connect(FProfilePage, &TProfilePage::ScriptsEdited, this, [this] { FChanges.ScriptsEdited = true; });
    // A click on the kind already chosen unticks the box before it is ticked
    // again: only a click that ticks it changes the kind.
    for (QCheckBox* box : { chkLocalDb, chkServerDb })
        connect(box, &QCheckBox::clicked, this, [this](bool ticked) {
            if (ticked)
                FChanges.DbSettingsChangedNeedReconnect = true;
        });
    for (QLineEdit* edit : { edtMainDbPath, edtServerAddress, edtServerDb })
        connect(edit, &QLineEdit::textEdited, this, [this] { FChanges.DbSettingsChangedNeedReconnect = true; });
}

void TfNastChov::UpdateEnabledControls()
{
    // Disabled controls keep their values, and SaveMeasurementValues still saves them.
    spnRestartCount->setEnabled(!chkDisableAutoRestart->isChecked());
    spnAssignMetres->setEnabled(chkAssignMac->isChecked());
    spnAssignDays->setEnabled(chkAssignMac->isChecked());
    grpLocalDb->setEnabled(chkLocalDb->isChecked());
    grpServerDb->setEnabled(chkServerDb->isChecked());
    chkSpeedUp->setEnabled(!chkNoRecordCount->isChecked());
    for (QLineEdit* edit : { edtProxyIp, edtProxyPort, edtProxyLogin, edtProxyPass })
        edit->setEnabled(chkUseProxy->isChecked());
}

void TfNastChov::ShowSound(const QString& fullPath, QLabel* label)
{
    label->setText(SoundLabelText(fullPath, kShownSoundName));
}

void TfNastChov::ChooseSound(QString& fullPath, QLabel* label)
{
    const QString chosen = ChooseSoundFile(this);
    // Cancelling the file dialog keeps the previous path and label.
    if (chosen.isEmpty())
        return;
    fullPath = chosen;
    ShowSound(fullPath, label);
}

// The synchronisation works on a folder, while the dialog picks a backup
// file in it: the file's folder is stored.
void TfNastChov::ChooseMainDbFolder()
{
    const QString chosen = QFileDialog::getOpenFileName(this, TrText(QStringLiteral("Hlavní databáze")),
        edtMainDbPath->text(), TrText(QStringLiteral("database backup")) + QStringLiteral(" (*.dbb)"));
    // A chosen name that is not an existing file is ignored as well.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    edtMainDbPath->setText(QFileInfo(chosen).absolutePath());
    // Set directly because setText raises no textEdited signal.
    FChanges.DbSettingsChangedNeedReconnect = true;
}

void TfNastChov::TestServer()
{
    // The host receives "address:database"; for example, "dbhost" and "scan" give "dbhost:scan".
    const QString database = QStringLiteral("%1:%2").arg(edtServerAddress->text(), edtServerDb->text());
    if (FHost.DbOnServerExists(database))
        ShowInfoBox(TrText(QStringLiteral("Server je dostupný.")));
    else
        ShowWarningBox(TrText(QStringLiteral("Server nenalezen!")));
}

TfNastChov::TRunStop TfNastChov::StopRunFor(const QString& firstLine)
{
    // With no measurement running there is nothing to stop, so no question is asked.
    if (!FHost.MeasurementInProgress())
        return TRunStop::Go;
    const QString question
        = firstLine + QStringLiteral("\r\n") + TrText(QStringLiteral("Chceš přerušit probíhající měření a nastavení uložit?"));
    // Answering No or Cancel counts as declining; only Yes tries to stop the run.
    if (ShowMessageDialog(question, mtConfirmation, { mbYes, mbNo, mbCancel }, mbYes) != mrYes)
        return TRunStop::Declined;
    // The dialog takes no input while the run ends.
    setEnabled(false);
    const bool stopped = FHost.StopMeasurement();
    setEnabled(true);
    // Returns Go after a successful stop and StillRunning when StopMeasurement reports failure.
    return stopped ? TRunStop::Go : TRunStop::StillRunning;
}

void TfNastChov::btnSaveClick()
{
    // Changes that need the run stopped are settled before anything is
    // written: when the run does not stop, the user is told and the dialog
    // stays open with every change, to be saved again or cancelled.
    const TRunStop profiles = FChanges.MikrotikSettingsChanged
        ? StopRunFor(
            TrText(QStringLiteral("Před změnou nastavení Mikrotiku je potřeba ukončit porbíhající měření.")))
        : TRunStop::Go;
    // Skipped once the profile stop has failed. After a successful stop, this call returns Go
    // without asking if MeasurementInProgress reports no run.
    const TRunStop database = FChanges.DbSettingsChangedNeedReconnect && profiles != TRunStop::StillRunning
        ? StopRunFor(
            TrText(QStringLiteral("Před změnou nastavení databáze je potřeba ukončit porbíhající měření.")))
        : TRunStop::Go;
    if (profiles == TRunStop::StillRunning || database == TRunStop::StillRunning) {
        ShowWarningBox(TrText(QStringLiteral("Probíhající měření se nepodařilo ukončit!"))
            + QStringLiteral("\r\n") + TrText(QStringLiteral("Nastavení zatím nebylo uloženo.")));
        return;
    }

    // The proxy, GPS and port settings are written on every save, whether flagged or not.
    FSettings.Proxy = { edtProxyIp->text(), edtProxyPort->text(), edtProxyLogin->text(), edtProxyPass->text(),
        chkUseProxy->isChecked() };
    FGpsPage->Save(FSettings);
    FSettings.CompasSetupStr = FKompasPort->SetupText();
    FSettings.RotatorSetupStr = FRotatorPort->SetupText();

    // Declining keeps the measurement running and drops only the profile changes; everything else
    // is still saved.
    if (profiles == TRunStop::Declined)
        FChanges.MikrotikSettingsChanged = false;
    // Profiles are written only when they changed and the change was not declined.
    if (FChanges.MikrotikSettingsChanged)
        FSettings.MikrotikList = FProfilePage->Profiles().Apply();
    if (FChanges.ScriptUseChanged)
        FSettings.UseParsingScripts = FProfilePage->UseScripts();
    // A declined database change likewise leaves the path, server and kind as they were stored.
    if (database == TRunStop::Declined)
        FChanges.DbSettingsChangedNeedReconnect = false;
    if (FChanges.DbSettingsChangedNeedReconnect) {
        FSettings.DbLocalPath = edtMainDbPath->text();
        FSettings.DbServerAddress = edtServerAddress->text();
        FSettings.DbServerDatabase = edtServerDb->text();
        FSettings.DbConnectionKind = chkServerDb->isChecked() ? dckServer : dckLocal;
    }
    // Written last, then accept() closes the dialog with the settings already updated.
    SaveMeasurementValues();
    accept();
}

void TfNastChov::SaveMeasurementValues()
{
    FSettings.AllDataToOneMeas = chkAllDataToOneMeas->isChecked();
    FSettings.ScanListAddToTop = rbAddToTop->isChecked();
    FSettings.HideNonactiveScanListDevices = chkHideNonactive->isChecked();
    FSettings.ScanlistHideDelay = spnHideDelay->value();
    FSettings.ScanResetCount = spnRestartCount->value();
    FSettings.DisableMikrotikAutoRestart = chkDisableAutoRestart->isChecked();
    FSettings.PlayFailureInfo = chkPlayFailure->isChecked();
    // The dialog keeps full paths, and StoredSoundPath turns them back into the form that is
    // stored.
    FSettings.FailureSound = StoredSoundPath(FKomunikaceVypadekWav);
    // Written in the form LoadValues parses: 500 metres, 1 day and a ticked box give "500;1;1;".
    FSettings.ChovaniProgramu = QStringLiteral("%1;%2;%3;").arg(spnAssignMetres->value()).arg(spnAssignDays->value())
        .arg(chkAssignMac->isChecked() ? 1 : 0);
    FSettings.PlayWatchInfo = chkPlayWatch->isChecked();
    FSettings.WatchSound = StoredSoundPath(FZarizeniNalezenoWav);
    FSettings.MinWatchInterval = spnWatchInterval->value();
    FSettings.WatchListAutoHide = chkWatchAutoHide->isChecked();

    FSettings.ScanOnlineTableColorHex = ColorToHexText(clrOnlineAp->Colour());
    FSettings.ScanOnlineClientColorHex = ColorToHexText(clrOnlineClient->Colour());
    FSettings.ScanOnlineTextColorHex = ColorToHexText(clrOnlineText->Colour());
    FSettings.ScanOfflineTextColorHex = ColorToHexText(clrOfflineText->Colour());
    // Both values come from the rule page as it now stands, whether or not ExtraFreqColorChanged
    // was set.
    FSettings.UseExtraScanListColors = FRulePage->UseRules();
    FSettings.ExtraColorsDef = FRulePage->RuleText();

    FSettings.ShowDecimalCoordinates = rbDecimal->isChecked();
    FSettings.GoogleTraceColor = FKmlDots->ColourText();
    // Written on every save; FChanges.MapSourcesChanged only records whether the list was touched.
    FSettings.MapOfflineFiles = FOfflineMaps->Files();
    FSettings.DbLocalAutomaticDatabaseBackup = chkDailyBackup->isChecked();
    FSettings.DbLocalChekMainDbVersionOnStart = chkSyncOnStart->isChecked();
    FSettings.DbLocalChekMainDbVersionOnClose = chkSyncOnClose->isChecked();
    // Inverted back from the checkbox, as in LoadValues.
    FSettings.ShowMacRecordCount = !chkNoRecordCount->isChecked();
    FSettings.SpeedUpDeviceList = chkSpeedUp->isChecked();
}
