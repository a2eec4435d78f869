#pragma once

#include "settings/TNastChovChanges.h"
#include "settings/TNastaveni.h"

#include <QDialog>

class INastChovHost;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TColourBox;
class TComPortBox;
class TGpsSourcePage;
class TFreqRulePage;
class TKmlColourDots;
class TOfflineMapList;
class TNastaveni;
class TProfilePage;

// The settings dialog "Nastavení programu": nine pages chosen from the list
// on the left, loaded from the settings object. "Uložit" writes them back and
// reports through Changes() which groups of settings changed, so the main
// window reconnects and rebuilds only those; "Zrušit" and Esc leave the
// settings object untouched.
class TfNastChov : public QDialog
{
    Q_OBJECT

public:
    enum TPage { npGps, npKompas, npRotator, npMikrotik, npMereni, npBarvy, npMapa, npDatabaze, npOstatni };

    TfNastChov(TNastaveni& settings, INastChovHost& host, QWidget* parent = nullptr);

    void ShowPage(TPage page);
    const TNastChovChanges& Changes() const { return FChanges; }
    // The edited parser scripts; empty when the workbench was not confirmed.
    QString NewScanScript() const;
    QString NewScnooperScript() const;
    TProfilePage& ProfilePage() { return *FProfilePage; }

    // "Uložit".
    void btnSaveClick();

signals:
    // "Synchronizuj teď": the main database synchronisation, with its
    // messages, for the main folder and connection kind the dialog shows.
    void SynchronizeNowRequested(const QString& mainDbPath, TDbConnectionKind kind);

private:
    QWidget* BuildMeasurementPage();
    QWidget* BuildColourPage();
    QWidget* BuildMapPage();
    QWidget* BuildDatabasePage();
    QWidget* BuildOtherPage();
    void LoadValues();
    void ConnectChangeFlags();
    void UpdateEnabledControls();
    void ChooseSound(QString& fullPath, QLabel* label);
    void ShowSound(const QString& fullPath, QLabel* label);
    void ChooseMainDbFolder();
    void TestServer();
    enum class TRunStop { Go, Declined, StillRunning };
    // While a run is going on: asks with the first line and stops the run
    // on Yes. Go without a run, Declined on No or Cancel, StillRunning when
    // the run did not stop in time.
    TRunStop StopRunFor(const QString& firstLine);
    void SaveMeasurementValues();

    TNastaveni& FSettings;
    INastChovHost& FHost;
    TNastChovChanges FChanges;
    QString FZarizeniNalezenoWav;
    QString FKomunikaceVypadekWav;

    QListWidget* lstStranky;
    QStackedWidget* pcStranky;
    QPushButton* btnSave;
    QPushButton* btnCancel;
    TGpsSourcePage* FGpsPage;
    TComPortBox* FKompasPort;
    TComPortBox* FRotatorPort;
    TProfilePage* FProfilePage;
    QCheckBox* chkAllDataToOneMeas;
    QRadioButton* rbAddToTop;
    QRadioButton* rbAddToEnd;
    QCheckBox* chkHideNonactive;
    QSpinBox* spnHideDelay;
    QSpinBox* spnRestartCount;
    QCheckBox* chkDisableAutoRestart;
    QCheckBox* chkPlayFailure;
    QLabel* lblFailureSound;
    QPushButton* btnFailureSound;
    QCheckBox* chkAssignMac;
    QSpinBox* spnAssignMetres;
    QSpinBox* spnAssignDays;
    QCheckBox* chkPlayWatch;
    QLabel* lblWatchSound;
    QPushButton* btnWatchSound;
    QSpinBox* spnWatchInterval;
    QCheckBox* chkWatchAutoHide;
    TColourBox* clrOnlineAp;
    TColourBox* clrOnlineClient;
    TColourBox* clrOnlineText;
    TColourBox* clrOfflineText;
    TFreqRulePage* FRulePage;
    QRadioButton* rbDecimal;
    QRadioButton* rbDms;
    TKmlColourDots* FKmlDots;
    TOfflineMapList* FOfflineMaps;
    QCheckBox* chkLocalDb;
    QCheckBox* chkServerDb;
    QGroupBox* grpLocalDb;
    QGroupBox* grpServerDb;
    QCheckBox* chkDailyBackup;
    QLineEdit* edtMainDbPath;
    QPushButton* btnMainDbPath;
    QCheckBox* chkSyncOnStart;
    QCheckBox* chkSyncOnClose;
    QPushButton* btnSyncNow;
    QLineEdit* edtServerAddress;
    QLineEdit* edtServerDb;
    QPushButton* btnTestServer;
    QCheckBox* chkNoRecordCount;
    QCheckBox* chkSpeedUp;
    QCheckBox* chkUseProxy;
    QLineEdit* edtProxyIp;
    QLineEdit* edtProxyPort;
    QLineEdit* edtProxyLogin;
    QLineEdit* edtProxyPass;
};
