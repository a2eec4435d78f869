/*
 * Loads and saves the program's settings in nastaveni.ini of the program folder. It also handles
 * the device files of MikDevFolder and the script files of the program folder. VisitKeys is the
 * single table of persisted fields. Load and Save each pass it a generic lambda that picks the
 * read or write call by the field's type, using the kIs traits. Save first rereads the file, so
 * keys outside the table survive. Load first reloads the device list, so both methods touch more
 * than the INI file.
 */
#include "TNastaveni.h"

#include "KmlColourItems.h"
#include "TIniFile.h"
#include "core/ProgramFolder.h"
#include "core/Translation.h"
#include "profiles/BandLists.h"
#include "profiles/MikDevFiles.h"
#include "profiles/ScriptFiles.h"

#include <type_traits>

namespace {
// Port name, baud rate, data bits, stop bits, parity as the settings dialog
// shows it, flow control.
QString DefaultPortSetup(const QString& port, int baudRate, const QString& flowControl)
{
    // Example: ("com9", 4800, "0") gives "com9;4800;8;1;N - ", then the translation of "žádná",
    // then ";0;".
    return QStringLiteral("%1;%2;8;1;N - %3;%4;").arg(port).arg(baudRate).arg(TrText("žádná"), flowControl);
}

// Calls visit(section, key, field, default) for every persisted field, in the
// order of the file's key table, so that loading and saving share one list.
template <typename Visit>
void VisitKeys(TNastaveni& s, Visit&& visit)
{
    // The default is what Load gives a field whose key is missing or unreadable. A new file gets
    // its sections and keys in this order. In an existing file, known keys keep their place; keys
    // new to the file are appended to their section, and sections new to it go at the end.
    visit("parametry", "gps", s.GPSSetupStr, DefaultPortSetup("com9", 4800, "0"));
    visit("parametry", "gps_gpsd", s.GpsFromGpsd, false);
    visit("parametry", "gpsd", s.GpsdSetupStr, QStringLiteral("localhost:2947"));
    visit("parametry", "rot", s.RotatorSetupStr, DefaultPortSetup("com1", 9600, "1"));
    visit("parametry", "cps", s.CompasSetupStr, DefaultPortSetup("com8", 4800, "0"));
    visit("parametry", "mik", s.SelMikDevName, QString());
    visit("parametry", "freq-band", s.SelFreqBand, QString());
    visit("parametry", "freq-range", s.SelFreqRange, QString());
    visit("seznamy", "mikrotik-band", s.MikrotikBandCombo, kDefaultBandListText);
    visit("seznamy", "mikrotik-frek", s.MikrotikFreqCombo, kDefaultFreqRangeListText);
    visit("parametry", "chovani", s.ChovaniProgramu, QStringLiteral("500;1;1;"));
    visit("parametry", "google_export", s.GoogleTraceColor,
          kDefaultKmlColourText);
    visit("vzhled", "text_online", s.ScanOnlineTextColorHex, QStringLiteral("0000FF"));
    visit("vzhled", "text_offline", s.ScanOfflineTextColorHex, QStringLiteral("FF0000"));
    visit("vzhled", "back_online", s.ScanOnlineTableColorHex, QStringLiteral("A6CAF0"));
    visit("vzhled", "client_back_online", s.ScanOnlineClientColorHex, QStringLiteral("FF00FF"));
    visit("vzhled", "extra_barvy", s.UseExtraScanListColors, false);
    visit("vzhled", "extra_barvy_def", s.ExtraColorsDef, QString());
    visit("skripty", "pouzit", s.UseParsingScripts, false);
    visit("scanlist", "hide_nonactive_devices", s.HideNonactiveScanListDevices, false);
    visit("scanlist", "hide_delay", s.ScanlistHideDelay, 5);
    visit("watchlist", "autoskryti", s.WatchListAutoHide, true);
    visit("watchlist", "zvuk", s.WatchSound, QString());
    visit("watchlist", "upozorneni", s.PlayWatchInfo, false);
    visit("watchlist", "inteval", s.MinWatchInterval, 1);
    visit("scanlist", "add_to_top", s.ScanListAddToTop, true);
    visit("vypadek", "zvuk", s.FailureSound, QString());
    visit("vypadek", "upozorneni", s.PlayFailureInfo, false);
    visit("parametry", "ukladani_mereni", s.AllDataToOneMeas, false);
    // Stored as a whole number. Load turns every value other than dckServer into dckLocal, so "7"
    // or non-numeric text reads as the local database.
    visit("parametry", "dbkind", s.DbConnectionKind, dckLocal);
    visit("parametry", "maindbpath", s.DbLocalPath, QString());
    visit("parametry", "zalohadb", s.DbLocalAutomaticDatabaseBackup, false);
    visit("parametry", "checkmaindb", s.DbLocalChekMainDbVersionOnStart, false);
    visit("parametry", "checkmaindbonclose", s.DbLocalChekMainDbVersionOnClose, false);
    visit("parametry", "serveraddress", s.DbServerAddress, QString());
    visit("parametry", "serverdb", s.DbServerDatabase, QString());
    visit("parametry", "dbuser", s.DbUser, QStringLiteral("SYSDBA"));
    visit("parametry", "dbpassword", s.DbPassword, QStringLiteral("lockerbox"));
    visit("mikrotik", "restart", s.ScanResetCount, 17);
    visit("parametry", "restart_mikrotiku", s.DisableMikrotikAutoRestart, false);
    visit("parametry", "azsource", s.AzimutZKompasu, true);
    visit("pristroje", "gps_limit_ms", s.GpsReadingLimitMs, 3000);
    visit("pristroje", "kompas_limit_ms", s.CompasReadingLimitMs, 2000);
    visit("pristroje", "rotator_limit_ms", s.RotatorReadingLimitMs, 2000);
    visit("parametry", "coord_type", s.ShowDecimalCoordinates, true);
    visit("parametry", "speedup_device_list", s.SpeedUpDeviceList, false);
    visit("parametry", "show_record_count", s.ShowMacRecordCount, true);
    visit("seznam", "prohresky", s.ProhListStr, QStringLiteral("indoor,radar,nadpásmo,podpásmo,mimo pásmo,"));
    visit("parametry", "osmurl", s.OsmMapUrl, QStringLiteral("https://tile.openstreetmap.org/[zoom]/[x]/[y].png"));
    visit("parametry", "mappointcolor", s.MapPointColorHex, QStringLiteral("0000FF"));
    visit("parametry", "mappointsize", s.MapPointSize, 10);
    visit("parametry", "mappointimg", s.MapPointImgPath, QString());
    visit("parametry", "mapshowgps", s.MapShowGps, true);
    visit("parametry", "mapshowcaption", s.MapShowPointCaption, true);
    visit("parametry", "mapmergepoints", s.MapMergePoints, true);
    visit("parametry", "mapcachedaytimeout", s.MapCacheDayTimeout, -1);
    visit("parametry", "mapcacherange", s.MapPointCacheRange, 500);
    visit("parametry", "mapdrawcolor", s.MapDrawColorHex, QStringLiteral("FF0000"));
    visit("parametry", "mapdrawazimut", s.MapDrawAzimut, QStringLiteral("90"));
    visit("parametry", "mapdrawnazev", s.MapDrawBodNazev, QString());
    visit("proxy", "ip", s.Proxy.IP, QString());
    visit("proxy", "port", s.Proxy.Port, QString());
    visit("proxy", "login", s.Proxy.Login, QString());
    visit("proxy", "pass", s.Proxy.Pass, QString());
    visit("proxy", "use", s.Proxy.UseProxy, false);
    visit("okno", "left", s.WindowBounds.Left, -1);
    visit("okno", "top", s.WindowBounds.Top, -1);
    visit("okno", "width", s.WindowBounds.Width, -1);
    visit("okno", "height", s.WindowBounds.Height, -1);
    visit("grid", "watchlist", s.GridWatchListColumnsSize, QString());
    visit("grid", "scanlist", s.GridScanListColumnsSize, QString());
    visit("grid", "measlist", s.GridMeasListColumsSize, QString());
    visit("grid", "devicelist", s.GridDeviceListColumnsSize, QString());
    visit("grid", "searchlist", s.GridSearchListColumnsSize, QString());
    visit("grid", "vyrobcilist", s.GridVyrobceListColumnsSize, QString());
    visit("split", "watchlist", s.SpliterWatchlist, -1);
    visit("split", "measlist", s.SpliterMeaslist, -1);
    visit("program", "jazyk", s.SelLanguage, QString());
    visit("mapa", "zobrazit_poi", s.ShowPoiPoints, false);
    visit("mapa", "zobrazit_draw", s.ShowMapDrawings, true);
    // An empty value, or one made only of separators, gives an empty list, since empty parts are
    // skipped.
    visit("mapa", "mbtiles", s.MapOfflineFiles, QStringList());
}

// decay_t strips the reference and const that decltype gives for the lambda's field and default
// parameters.
template <typename T>
constexpr bool kIsText = std::is_same_v<std::decay_t<T>, QString>;
template <typename T>
constexpr bool kIsBool = std::is_same_v<std::decay_t<T>, bool>;
// A list of paths in one INI value; "|" is no character of a path users pick.
const QLatin1Char kListSeparator('|');
template <typename T> constexpr bool kIsList = std::is_same_v<std::decay_t<T>, QStringList>;
template <typename T>
constexpr bool kIsInteger = std::is_same_v<std::decay_t<T>, int32_t>;
}

// Assigns a default-constructed object, so every field returns to its initial value, not only
// those listed in VisitKeys.
void TNastaveni::Init()
{
    *this = TNastaveni();
}

QString TNastaveni::SettingsFilePath()
{
    return ProgramPath("nastaveni.ini");
}

void TNastaveni::Load()
{
    // A missing or unreadable file gives an empty store, so every field takes its default.
    const TIniFile ini = TIniFile::FromFile(SettingsFilePath());
    // The device list is replaced by the files of MikDevFolder before the INI keys are read.
    LoadMikrotikList();
    VisitKeys(*this, [&](const char* section, const char* key, auto& field, const auto& defaultValue) {
        using T = decltype(field);
        // The branch follows the field's type. A text default is passed as is, while a list
        // default is first joined with "|" so that ReadString can return it in the stored form.
        if constexpr (kIsText<T>)
            field = ini.ReadString(section, key, defaultValue);
        else if constexpr (kIsList<T>)
            field = ini.ReadString(section, key, defaultValue.join(kListSeparator))
                        .split(kListSeparator, Qt::SkipEmptyParts);
        else if constexpr (kIsBool<T>)
            field = ini.ReadBool(section, key, defaultValue);
        else if constexpr (kIsInteger<T>)
            field = ini.ReadInteger(section, key, defaultValue);
        else
            field = ini.ReadInteger(section, key, defaultValue) == dckServer ? dckServer : dckLocal;
    });
}

bool TNastaveni::Save()
{
    // Keys this object does not know stay in the file.
    TIniFile ini = TIniFile::FromFile(SettingsFilePath());
    // Device files are written before the INI file, and only the INI write decides the result.
    SaveMikrotikList();
    VisitKeys(*this, [&](const char* section, const char* key, auto& field, const auto&) {
        using T = decltype(field);
        if constexpr (kIsText<T>)
            ini.WriteString(section, key, field);
        else if constexpr (kIsList<T>)
            ini.WriteString(section, key, field.join(kListSeparator));
        else if constexpr (kIsBool<T>)
            ini.WriteBool(section, key, field);
        else
            ini.WriteInteger(section, key, field);
    });
    return ini.SaveToFile(SettingsFilePath());
}

void TNastaveni::LoadMikrotikList()
{
    // Replaces the whole list, dropping any device changes in memory that were not saved.
    MikrotikList = LoadMikDevFolder(MikDevFolder());
}

void TNastaveni::SaveMikrotikList(qsizetype index)
{
    const QString folder = MikDevFolder();
    // A negative index saves every device. Otherwise only the device at that index is written, and
    // an index past the end writes nothing.
    for (qsizetype i = 0; i < MikrotikList.size(); ++i)
        if (index < 0 || i == index)
            SaveMikDevFile(folder, MikrotikList[i]);
}

QString TNastaveni::ReadScanScript() const
{
    // Both scripts live in files of the program folder, named by kScanScriptFile and
    // kSnooperScriptFile. The readers and writers differ only in that name.
    return ReadScriptsFile(ProgramFolder(), kScanScriptFile);
}

QString TNastaveni::ReadSnooperScript() const
{
    return ReadScriptsFile(ProgramFolder(), kSnooperScriptFile);
}

bool TNastaveni::WriteScanScript(const QString& text) const
{
    return WriteScriptFile(ProgramFolder(), kScanScriptFile, text);
}

bool TNastaveni::WriteSnooperScript(const QString& text) const
{
    return WriteScriptFile(ProgramFolder(), kSnooperScriptFile, text);
}

QString TNastaveni::AzimuthHintText() const
{
    // The text shown depends on AzimutZKompasu, and both choices go through TrText for the current
    // language.
    return AzimutZKompasu ? TrText("Azimut podle KOMPASU") : TrText("Azimut podle KOMPASU a ROTÁTORU");
}
