/*
 * Keeps the watch list of wanted devices as owned entries behind a row model, and mirrors entries
 * with a position as map points keyed by MAC. Each scan cycle it matches the list against the
 * online devices of the live table. Every change to the entry vector (append, erase, sort, clear)
 * runs inside a model callback so views hear of it. Catches fill in unknown fields, may play
 * sounds, emit AlertRaised and auto-hide rows. Entries come from the add and edit dialogs,
 * watchlist.dat in the program folder, or a CSV file. The map, sound player and look question are
 * optional and set after construction.
 */
#include "WatchDeviceList.h"

#include "ISoundPlayer.h"
#include "IntText.h"
#include "IWatchMapObjects.h"
#include "ScanDeviceList.h"
#include "WatchListFiles.h"
#include "core/Coordinates.h"
#include "core/Cp1250.h"
#include "core/QuietErrorLog.h"
#include "core/ProgramFolder.h"
#include "core/SystemDateTime.h"
#include "core/Translation.h"
#include "core/ValueText.h"
#include "settings/TNastaveni.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace {

const QString kWatchListFile = QStringLiteral("watchlist.dat");
const QString kLoadFailure = QStringLiteral("Chyba při načítání WatchListu! -> ");
// Days subtracted from now to set the catch time of entries added from MAC text.
constexpr int kNotCaughtAgeDays = 3600;

// An empty wanted field matches anything; otherwise case is ignored, so wanted "ab:cd" matches
// heard "AB:CD".
bool EmptyOrSame(const QString& wanted, const QString& heard)
{
    return wanted.isEmpty() || wanted.compare(heard, Qt::CaseInsensitive) == 0;
}

// Every field the entry knows must agree, and Freq -1 matches any frequency, so an entry holding
// only an SSID matches every online device with that SSID.
bool Matches(const TWatchRlanDevice& wanted, const TScanRlanDevice& heard)
{
    return EmptyOrSame(wanted.Mac, heard.Mac) && EmptyOrSame(wanted.SSID, heard.Ssid)
        && EmptyOrSame(wanted.Radioname, heard.RadioName) && (wanted.Freq == -1 || wanted.Freq == heard.Freq);
}

// Offline rows are never matched; the pointer points into the table and is used only while the
// table is unchanged.
const TScanRlanDevice* FirstOnlineMatch(const TWatchRlanDevice& wanted, const ScanDeviceList& table)
{
    for (int i = 0; i < table.Count(); ++i) {
        const TScanRlanDevice& heard = table.Device(i);
        if (heard.Online && Matches(wanted, heard))
            return &heard;
    }
    return nullptr;
}

// "a; b" → the trimmed parts before and after the first ";"; empty without one.
bool SplitPair(const QString& text, QString& first, QString& second)
{
    const qsizetype separator = text.indexOf(';');
    if (separator < 0)
        return false;
    first = text.left(separator).trimmed();
    second = text.mid(separator + 1).trimmed();
    return true;
}

// Tab wins over blank and blank over ";", so "AA:BB 50.1;14.2" is split at the blank; empty when
// the line holds none of the three.
QString SeparatorOf(const QString& line)
{
    for (const QString& separator : { QStringLiteral("\t"), QStringLiteral(" "), QStringLiteral(";") })
        if (line.contains(separator))
            return separator;
    return QString();
}

// Splits at LF or CRLF, so a trailing newline yields a final empty line, which both loaders skip.
QStringList TextLines(const QByteArray& bytes)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
    return DecodeUtf8OrCp1250(bytes).split(lineBreak);
}

// QSaveFile replaces the target only on commit, so a failed write leaves the old file as it was;
// the UTF-8 byte order mark comes first, then every line ends in CRLF, the last included.
bool WriteUtf8WithBom(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("\xEF\xBB\xBF");
    for (const QString& line : lines)
        file.write((line + QStringLiteral("\r\n")).toUtf8());
    return file.commit();
}

QString WatchListPath(const QString& FileName)
{
    return ProgramPath(FileName.isEmpty() ? kWatchListFile : FileName);
}

} // namespace

WatchDeviceList::WatchDeviceList(const TNastaveni& settings, QObject* parent)
    : QObject(parent)
    , FSettings(settings)
    , FModel(*this, settings)
{
}

WatchDeviceList::~WatchDeviceList() = default;

void WatchDeviceList::SetMapObjects(IWatchMapObjects* mapObjects)
{
    FMapObjects = mapObjects;
    if (!FMapObjects)
        return;
    // Entries loaded before the map existed get their points now.
    FMapObjects->BeginUpdate();
    const TMapPointLook look = StoredPointLook();
    for (const auto& device : FDevices)
        if (device->HasPosition()) {
            AddMapPoint(*device, look);
            // A hidden row keeps its point but the point is made invisible, as HideWatch would
            // leave it.
            if (device->Hidden)
                FMapObjects->SetVisible(device->Mac, false);
        }
    FMapObjects->EndUpdate();
}

void WatchDeviceList::SetSoundPlayer(ISoundPlayer* player)
{
    FSoundPlayer = player;
}

void WatchDeviceList::SetPointLookQuestion(TPointLookQuestion ask)
{
    FAskPointLook = std::move(ask);
}

int WatchDeviceList::Count() const
{
    return static_cast<int>(FDevices.size());
}

// at() throws std::out_of_range for an index outside the list.
const TWatchRlanDevice& WatchDeviceList::Device(int index) const
{
    return *FDevices.at(static_cast<size_t>(index));
}

// Compares addresses, not contents; entries live on the heap, so their addresses survive the
// sorting that alerts cause.
int WatchDeviceList::IndexOf(const TWatchRlanDevice* device) const
{
    const auto position =
        std::find_if(FDevices.begin(), FDevices.end(), [device](const auto& entry) { return entry.get() == device; });
    return position == FDevices.end() ? -1 : static_cast<int>(position - FDevices.begin());
}

WatchListModel& WatchDeviceList::Model()
{
    return FModel;
}

bool WatchDeviceList::WatchListEdit() const
{
    return FWatchListEdit;
}

void WatchDeviceList::SetWatchListEdit(bool editing)
{
    FWatchListEdit = editing;
}

QString WatchDeviceList::Caption() const
{
    if (FHiddenCount > 0)
        return TrFormat(QStringLiteral("Hledaná WiFi zařízení (%d skrytých)"), { FHiddenCount });
    return TrText(QStringLiteral("Hledaná WiFi zařízení"));
}

int WatchDeviceList::HiddenCount() const
{
    return FHiddenCount;
}

// Every change of the count re-emits the caption.
void WatchDeviceList::SetHiddenCount(int count)
{
    FHiddenCount = count;
    emit CaptionChanged(Caption());
}

// For each entry, the first matching online device fills in a missing MAC, SSID, radio name and
// frequency. When the frequency is filled, the note is also replaced by the band description. A
// first or stronger level records level, time and, with a valid GPS fix, the catch position. An
// alert follows on the first catch or when the entry was not seen within MinWatchInterval minutes.
// Hidden entries update without alerting.
void WatchDeviceList::CheckWatchList(const ScanDeviceList& table, const TGPRMCData& fix, const QDateTime& now)
{
    if (FWatchListEdit)
        return;
    // Minutes to milliseconds in 64 bits: an interval of 5 gives 300000 ms.
    const qint64 intervalMs = qint64(FSettings.MinWatchInterval) * 60 * 1000;
    // Alerts re-sort the list; walk the entries as they were.
    std::vector<TWatchRlanDevice*> entries;
    for (const auto& device : FDevices)
        entries.push_back(device.get());

    for (TWatchRlanDevice* device : entries) {
        const TScanRlanDevice* heard = FirstOnlineMatch(*device, table);
        if (!heard)
            continue;
        // Once filled, these fields narrow later matching to the device heard now.
        if (device->Mac.isEmpty())
            device->Mac = heard->Mac;
        if (device->SSID.isEmpty())
            device->SSID = heard->Ssid;
        if (device->Radioname.isEmpty())
            device->Radioname = heard->RadioName;
        if (device->Freq == -1) {
            device->Freq = heard->Freq;
            device->Poznamka = table.GetDeviceFreqRangeDescription(heard->Freq);
        }

        bool firstCatch = false;
        // Only a stronger level replaces a recorded one: stored 10, heard 12 replaces it and moves
        // the catch time; heard 8 does not.
        if (device->Level == kNeverCaughtLevel || device->Level < heard->Level) {
            device->Level = heard->Level;
            device->ChatchTime = now;
            // True only on the cycle that first catches the entry; later stronger levels keep it
            // false.
            firstCatch = !device->Catched;
            device->Catched = true;
            if (fix.Valid) {
                device->CatchLonCoord = fix.LongCoord;
                device->CatchLatCoord = fix.LatCoord;
                device->CatchLonChar = QString(fix.LongChar);
                device->CatchLatChar = QString(fix.LatChar);
            }
        }
        // An invalid LastSeen counts as not recent. With a 5-minute interval, an entry last seen 4
        // minutes ago raises no alert and one seen 6 minutes ago does. Because LastSeen moves on
        // every cycle the device is heard, a device heard continually does not alert again.
        const bool recentlySeen = device->LastSeen.isValid() && device->LastSeen.msecsTo(now) < intervalMs;
        if (!device->Hidden && (firstCatch || !recentlySeen))
            Alert(*device, *heard, firstCatch, table);
        device->LastSeen = now;
    }
    // One notification for all rows, since fields, levels and times may have changed anywhere.
    FModel.AllRowsChanged();
}

// The sort comes first, so row is the entry's position after it. The watch sound plays and
// AlertRaised is emitted only when that sound file exists. A first catch with a known frequency
// can add the table's new-device sound for that band.
void WatchDeviceList::Alert(TWatchRlanDevice& device, const TScanRlanDevice& heard, bool firstCatch,
                            const ScanDeviceList& table)
{
    SortByCatchTime();
    const int row = IndexOf(&device);

    if (FSettings.PlayWatchInfo) {
        const QString sound = ProgramPath(FSettings.WatchSound);
        if (QFileInfo(sound).isFile()) {
            if (FSoundPlayer)
                FSoundPlayer->Play(sound);
            emit AlertRaised(row);
        }
    }
    if (firstCatch && FSettings.UseExtraScanListColors && device.Freq != -1) {
        const QString sound = table.GetScanListNewDeviceSound(device.Freq, true);
        if (FSoundPlayer && !sound.isEmpty() && QFileInfo(sound).isFile())
            FSoundPlayer->Play(sound);
    }
    if (FSettings.WatchListAutoHide) {
        device.Hidden = true;
        FModel.RowHiddenChanged(row);
        SetHiddenCount(FHiddenCount + 1);
        // A missing or already invisible point is left alone.
        if (FMapObjects && FMapObjects->Exists(heard.Mac) && FMapObjects->IsVisible(heard.Mac))
            HideMapPoint(heard.Mac, QStringLiteral("Nepodařilo se skrýt bod mapy MAC: %1"));
    }
}

// Logs only when hiding fails for a point that exists; entries without a point pass silently.
// failureFormat takes the MAC as %1.
void WatchDeviceList::HideMapPoint(const QString& mac, const QString& failureFormat)
{
    if (FMapObjects && !FMapObjects->SetVisible(mac, false) && FMapObjects->Exists(mac))
        WriteErrorLogQuietly(failureFormat.arg(mac));
}

void WatchDeviceList::SortByCatchTime()
{
    FModel.ReorderRows([this] {
        // stable_sort keeps the existing order among uncaught entries and equal catch times; an
        // uncaught a precedes a caught b, two caught ones put the newer first, and two uncaught
        // ones are equivalent.
        std::stable_sort(FDevices.begin(), FDevices.end(), [](const auto& a, const auto& b) {
            if (a->Catched != b->Catched)
                return !a->Catched;
            return a->Catched && a->ChatchTime > b->ChatchTime;
        });
    });
}

// The new entry is always pushed to the back, so its index is the last row.
int WatchDeviceList::AddWatchToList(const TWatchRlanDevice& aDev)
{
    AppendEntry(aDev);
    if (aDev.HasPosition())
        AddMapPoint(aDev, StoredPointLook());
    return Count() - 1;
}

void WatchDeviceList::AppendEntry(const TWatchRlanDevice& device)
{
    // AppendRow lets the model announce the new row around the push of the heap copy.
    FModel.AppendRow([&] { FDevices.push_back(std::make_unique<TWatchRlanDevice>(device)); });
}

// The image is used only when its path is a file; Qt::red is passed as the colour fallback for the
// stored hex text.
TMapPointLook WatchDeviceList::StoredPointLook() const
{
    TMapPointLook look;
    if (!FSettings.MapPointImgPath.isEmpty() && QFileInfo(FSettings.MapPointImgPath).isFile())
        look.ImagePath = FSettings.MapPointImgPath;
    look.Color = HexTextToColor(FSettings.MapPointColorHex, Qt::red);
    look.Size = FSettings.MapPointSize;
    return look;
}

// Coordinates are normalized using the hemisphere found in the text, then validated; an entry
// whose texts fail gets no point. The point's name is the MAC, by which later hiding, showing and
// deleting find it.
void WatchDeviceList::AddMapPoint(const TWatchRlanDevice& device, const TMapPointLook& look)
{
    if (!FMapObjects)
        return;
    const QString latitude = NormalizeCoordinateInput(device.StrLat, HemisphereOfText(device.StrLat), false);
    const QString longitude = NormalizeCoordinateInput(device.StrLon, HemisphereOfText(device.StrLon), false);
    if (!IsValidLatitudeText(latitude) || !IsValidLongitudeText(longitude))
        return;
    FMapObjects->BeginUpdate();
    FMapObjects->AddPoint(device.Mac, ParseDecimalText(latitude), ParseDecimalText(longitude), look);
    FMapObjects->EndUpdate();
}

// An empty Mac adds one entry through the other overload, with no dialog. Otherwise each non-empty
// line becomes an entry, and lines whose MAC is invalid are logged and skipped. Entries are
// collected first, so the look question is asked at most once and the map is updated in one batch.
int WatchDeviceList::AddWatchToList(const QString& Mac, const QString& Ssid, const QString& RadioName,
                                    const QString& Freq, bool ShowDialog, const QDateTime& now)
{
    TWatchRlanDevice common;
    common.SSID = Ssid;
    common.Radioname = RadioName;
    // -1, which matches any frequency, is the fallback given to IntOr.
    common.Freq = IntOr(Freq, -1);
    if (Mac.trimmed().isEmpty())
        return AddWatchToList(common);

    common.ChatchTime = now.addDays(-kNotCaughtAgeDays);
    std::vector<TWatchRlanDevice> added;
    static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
    for (const QString& text : Mac.split(lineBreak)) {
        QString line = text.trimmed();
        if (line.isEmpty())
            continue;
        TWatchRlanDevice device = common;
        const QString separator = SeparatorOf(line);
        if (separator.isEmpty()) {
            device.Mac = line;
        } else {
            // No-break spaces (U+00A0) are stripped before the MAC and position are parsed.
            line.remove(QChar(0x00A0));
            const TMacAndPosition parsed = ParseMacAndPosition(line, separator);
            device.Mac = parsed.Mac;
            // A line whose position does not parse still keeps its MAC, added without a position.
            if (parsed.Ok) {
                device.StrLat = parsed.Latitude;
                device.StrLon = parsed.Longitude;
            }
        }
        if (!IsValidMacText(device.Mac)) {
            WriteErrorLogQuietly(QStringLiteral("Špatný formát MAC adresy! -> ") + line);
            continue;
        }
        added.push_back(device);
    }

    const bool withPosition = std::any_of(added.begin(), added.end(), [](const auto& d) { return d.HasPosition(); });
    // The stored look is used unless the question is asked; a cancel returns nullopt, and the
    // entries are then added without map points.
    std::optional<TMapPointLook> look = StoredPointLook();
    if (withPosition && ShowDialog && FAskPointLook)
        look = FAskPointLook();
    if (FMapObjects)
        FMapObjects->BeginUpdate();
    for (const TWatchRlanDevice& device : added) {
        AppendEntry(device);
        if (look && device.HasPosition())
            AddMapPoint(device, *look);
    }
    if (FMapObjects)
        FMapObjects->EndUpdate();
    // The added entries went to the back, so Count() - 1 is the last of them.
    return added.empty() ? -1 : Count() - 1;
}

// Text fields are taken as typed. An empty catch time clears the catch, and a non-empty one sets
// Catched by whether it parses. Point and catch coordinates change only when their text splits at
// ";" into a valid pair; otherwise the old values stay.
void WatchDeviceList::UpdateWatchList(int aIdx, const QString& aMac, const QString& aSsid,
                                      const QString& aRadioName, const QString& aFreq,
                                      const QString& aSouradniceBodu, const QString& aOkamzikZachyceni,
                                      const QString& aSouradniceZachyceni, const QString& aLevel,
                                      const QString& aPoznamka)
{
    TWatchRlanDevice& device = *FDevices.at(static_cast<size_t>(aIdx));
    device.Mac = aMac;
    device.SSID = aSsid;
    device.Radioname = aRadioName;
    device.Freq = IntOr(aFreq, -1);
    device.Level = IntOr(aLevel, kNeverCaughtLevel);
    device.ChatchTime = aOkamzikZachyceni.trimmed().isEmpty() ? QDateTime() : ParseSystemDateTime(aOkamzikZachyceni);
    device.Catched = device.ChatchTime.isValid();
    device.Poznamka = aPoznamka;

    QString latitude, longitude;
    if (SplitPair(aSouradniceBodu, latitude, longitude) && IsValidLatitudeText(latitude)
        && IsValidLongitudeText(longitude)) {
        device.StrLat = latitude;
        device.StrLon = longitude;
    }
    if (SplitPair(aSouradniceZachyceni, latitude, longitude) && IsValidLatitudeText(latitude)
        && IsValidLongitudeText(longitude)) {
        // Catch positions are kept as magnitudes with hemisphere letters: "-33.5; 151.2" stores
        // 33.5 with LatitudeLetter(-33.5) and 151.2 with LongitudeLetter(151.2).
        const double lat = ParseDecimalText(latitude);
        const double lon = ParseDecimalText(longitude);
        device.CatchLatChar = LatitudeLetter(lat);
        device.CatchLonChar = LongitudeLetter(lon);
        device.CatchLatCoord = std::abs(lat);
        device.CatchLonCoord = std::abs(lon);
    }
    FModel.RowChanged(aIdx);
}

// Out-of-range indexes are ignored; the map point is deleted first, while the entry's MAC can
// still be read.
void WatchDeviceList::DeleteWatch(int index)
{
    if (index < 0 || index >= Count())
        return;
    if (FMapObjects)
        FMapObjects->Delete(Device(index).Mac);
    FModel.RemoveRow(index, [&] { FDevices.erase(FDevices.begin() + index); });
}

void WatchDeviceList::HideWatch(int index)
{
    if (index < 0 || index >= Count())
        return;
    TWatchRlanDevice& device = *FDevices[static_cast<size_t>(index)];
    device.Hidden = true;
    FModel.RowHiddenChanged(index);
    SetHiddenCount(FHiddenCount + 1);
    HideMapPoint(device.Mac, QStringLiteral("Nepodařilo se skrýt bod mapy MAC:%1"));
}

void WatchDeviceList::HideAllFilledDevices()
{
    int hidden = 0;
    for (int row = 0; row < Count(); ++row) {
        TWatchRlanDevice& device = *FDevices[static_cast<size_t>(row)];
        // Skipped only when uncaught and lacking a MAC or frequency; any caught entry is hidden.
        if (!device.Catched && (device.Mac.isEmpty() || device.Freq == -1))
            continue;
        device.Hidden = true;
        FModel.RowHiddenChanged(row);
        ++hidden;
        HideMapPoint(device.Mac, QStringLiteral("Nepodařilo se skrýt bod mapy MAC:%1"));
    }
    // The count is set to the rows hidden in this pass, not added to the old count.
    SetHiddenCount(hidden);
}

void WatchDeviceList::ShowHiddenDevices()
{
    for (int row = 0; row < Count(); ++row) {
        TWatchRlanDevice& device = *FDevices[static_cast<size_t>(row)];
        if (!device.Hidden)
            continue;
        device.Hidden = false;
        FModel.RowHiddenChanged(row);
        if (FMapObjects && !FMapObjects->SetVisible(device.Mac, true) && FMapObjects->Exists(device.Mac))
            WriteErrorLogQuietly(QStringLiteral("Nepodařilo se zviditelnit bod mapy MAC:%1").arg(device.Mac));
    }
    SetHiddenCount(0);
}

void WatchDeviceList::Clear()
{
    // Only the entries go; map points and the hidden count stay, unlike in EmptyWatchList.
    FModel.ResetRows([this] { FDevices.clear(); });
}

void WatchDeviceList::EmptyWatchList()
{
    Clear();
    if (FMapObjects)
        FMapObjects->ClearGeneralObjects();
    SetHiddenCount(0);
}

// One line per entry in the current row order; a failed write is only logged.
void WatchDeviceList::SaveWatchList(const QString& FileName) const
{
    const QString path = WatchListPath(FileName);
    if (FDevices.empty()) {
        QFile::remove(path);
        return;
    }
    QStringList lines;
    for (const auto& device : FDevices)
        lines.append(WatchListDatLine(*device));
    if (!WriteUtf8WithBom(path, lines))
        WriteErrorLogQuietly(QStringLiteral("Watch list save error: ") + path);
}

// A missing or unreadable file leaves the list untouched. Otherwise the entries are replaced
// through Clear, which leaves map points and the hidden count as they are. Each good line goes
// through AddWatchToList, so entries with a position get points in the stored look.
void WatchDeviceList::LoadWatchList(const QString& FileName)
{
    QFile file(WatchListPath(FileName));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    Clear();
    for (const QString& line : TextLines(file.readAll())) {
        if (line.trimmed().isEmpty())
            continue;
        if (const std::optional<TWatchRlanDevice> device = ParseWatchListDatLine(line))
            AddWatchToList(*device);
        else
            WriteErrorLogQuietly(kLoadFailure + line);
    }
}

bool WatchDeviceList::SaveWatchListCsv(const QString& path) const
{
    QStringList lines { WatchListCsvHeader() };
    for (const auto& device : FDevices)
        lines.append(WatchListCsvLine(*device));
    return WriteUtf8WithBom(path, lines);
}

void WatchDeviceList::LoadWatchListCsv(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Unlike LoadWatchList, this also clears the map objects and resets the hidden count.
    EmptyWatchList();
    for (const QString& line : TextLines(file.readAll())) {
        if (line.trimmed().isEmpty() || IsWatchListCsvHeader(line))
            continue;
        if (const std::optional<TWatchRlanDevice> device = ParseWatchListCsvLine(line))
            AddWatchToList(*device);
        else
            WriteErrorLogQuietly(kLoadFailure + line);
    }
}
