#pragma once

#include "core/RotatorJob.h"
#include "profiles/TMikDev.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// HTTP proxy of the tile downloads.
struct TProxy
{
    QString IP;
    QString Port;
    QString Login;
    QString Pass;
    bool UseProxy = false;

    bool operator==(const TProxy&) const = default;
};

// Where the main database lives ("parametry" / "dbkind").
enum TDbConnectionKind : int32_t {
    dckLocal = 0,
    dckServer = 1,
};

// Main window bounds; -1 keeps the window's designed value.
struct TWindowBounds
{
    int32_t Left = -1;
    int32_t Top = -1;
    int32_t Width = -1;
    int32_t Height = -1;

    bool operator==(const TWindowBounds&) const = default;
};

// The program's one settings object, persisted in "nastaveni.ini" of the
// program folder, with the scanner profiles of the folder "devices". It holds
// no windows: the main window applies the loaded window values itself, and it
// loads and saves the watch list after this object's Load and Save.
class TNastaveni
{
public:
    // Resets every field to its member initialiser: the empty state, not the
    // defaults of a first start.
    void Init();

    bool operator==(const TNastaveni&) const = default;
    // Reads the settings file (a missing file or key gives the defaults) and the
    // scanner profiles.
    void Load();
    // Writes every persisted field and every scanner profile; false when the
    // settings file could not be written.
    bool Save();

    // Empties MikrotikList and reads every profile file.
    void LoadMikrotikList();
    // Writes the profile at that index, or every profile for -1.
    void SaveMikrotikList(qsizetype index = -1);

    // The parser scripts in the folder "scripts": empty when the file is
    // missing. Writing stores the trimmed text, only into an existing file.
    QString ReadScanScript() const;
    QString ReadSnooperScript() const;
    bool WriteScanScript(const QString& text) const;
    bool WriteSnooperScript(const QString& text) const;

    // The hint of the main window's azimuth display for AzimutZKompasu.
    QString AzimuthHintText() const;

    static QString SettingsFilePath();

    TMikDevList MikrotikList;
    TProxy Proxy;
    TRotatorJob RotatorJob = rjUnknown;
    QString SelMikDevName;
    QString SelFreqBand;
    QString SelFreqRange;
    QString GPSSetupStr;
    // The GPS is read from gpsd at GpsdSetupStr ("host:port") rather than
    // from the serial port of GPSSetupStr.
    bool GpsFromGpsd = false;
    QString GpsdSetupStr;
    QString CompasSetupStr;
    QString RotatorSetupStr;
    QString MikrotikFreqCombo;
    QString MikrotikBandCombo;
    QString ChovaniProgramu;
    QString WatchSound;
    QString FailureSound;
    QString GoogleTraceColor;
    QString ProhListStr;
    QString OsmMapUrl;
    QString MapPointImgPath;
    // MBTiles files the map takes its tiles from, in order ("mapa"/"mbtiles").
    QStringList MapOfflineFiles;
    QString SelLanguage;
    bool GPSThreadExist = false;
    bool CompasThreadExist = false;
    bool RotatorThreadExist = false;
    bool MikrotikThreadExist = false;
    bool PlayWatchInfo = false;
    bool PlayFailureInfo = false;
    bool AllDataToOneMeas = false;
    TDbConnectionKind DbConnectionKind = dckLocal;
    QString DbLocalPath;
    bool DbLocalAutomaticDatabaseBackup = false;
    bool DbLocalChekMainDbVersionOnStart = false;
    bool DbLocalChekMainDbVersionOnClose = false;
    QString DbServerAddress;
    QString DbServerDatabase;
    // Credentials of the database connection.
    QString DbUser;
    QString DbPassword;
    bool MouseRotatorControl = false;
    bool AzimutZKompasu = false;
    bool ShowDecimalCoordinates = false;
    bool SpeedUpDeviceList = false;
    bool ScanListAddToTop = false;
    bool HideNonactiveScanListDevices = false;
    bool ShowMacRecordCount = false;
    bool DisableMikrotikAutoRestart = false;
    bool WatchListAutoHide = false;
    bool MapShowGps = false;
    bool MapShowPointCaption = false;
    bool MapMergePoints = false;
    bool UseExtraScanListColors = false;
    QString ExtraColorsDef;
    bool UseParsingScripts = false;
    QString ScanOnlineTextColorHex = QStringLiteral("FFFFFF");
    QString ScanOfflineTextColorHex = QStringLiteral("FFFFFF");
    QString ScanOnlineTableColorHex = QStringLiteral("FFFFFF");
    QString ScanOnlineClientColorHex = QStringLiteral("FFFFFF");
    QString MapPointColorHex = QStringLiteral("FFFFFF");
    QString MapDrawColorHex = QStringLiteral("FFFFFF");
    QString MapDrawAzimut = QStringLiteral("90");
    QString MapDrawBodNazev;
    int32_t MeasCounter = -1;
    int32_t MinWatchInterval = -1;
    int32_t ScanResetCount = -1;
    int32_t ScanlistHideDelay = -1;
    int32_t MapPointSize = -1;
    int32_t MapCacheDayTimeout = -1;
    int32_t MapPointCacheRange = -1;
    int32_t WatchListHeight = -1;
    // How far (ms) a reading of the instrument may lie from a screen's arrival
    // and still stamp its observations; the status bar calls older ones late.
    int32_t GpsReadingLimitMs = 3000;
    int32_t CompasReadingLimitMs = 2000;
    int32_t RotatorReadingLimitMs = 2000;
    QString GridWatchListColumnsSize;
    QString GridScanListColumnsSize;
    QString GridMeasListColumsSize;
    QString GridDeviceListColumnsSize;
    QString GridSearchListColumnsSize;
    QString GridVyrobceListColumnsSize;
    int32_t SpliterWatchlist = -1;
    int32_t SpliterMeaslist = -1;
    bool ShowPoiPoints = false;
    bool ShowMapDrawings = false;
    // Loaded from and saved to "okno"; the main window applies them after Load
    // and puts its current bounds here before Save.
    TWindowBounds WindowBounds;
};
