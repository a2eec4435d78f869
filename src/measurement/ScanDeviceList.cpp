/*
 * Keeps the live table of devices heard in the scan: one entry per device, found by MAC (and also
 * by SSID for access points), with its best values and a buffer of recent observations.
 * UpdateScanList drives each cycle: it stamps the lines with one instrument snapshot, merges or
 * adds entries, writes the buffers of entries gone quiet, hands idle entries to the persistence
 * and commits the cycle's writes together. Writes that cannot happen yet are held in FUnstored
 * until StoreUnstored retries them. FDevices and the per-index vectors share indices.
 */
#include "ScanDeviceList.h"

#include "IDevicePersistence.h"
#include "ISoundPlayer.h"
#include "core/PreparedLine.h"
#include "core/ProgramFolder.h"
#include "core/QuietErrorLog.h"
#include "database/DeviceRowSql.h"
#include "database/ObservationClusters.h"
#include "database/ObservationRecord.h"
#include "settings/FreqRules.h"
#include "settings/TNastaveni.h"

#include <QFileInfo>
#include <algorithm>
#include <exception>

namespace {

QStringList LineFields(const QString& line, const QString& delimiter)
{
    return SplitByDelimiter(line, kPreparedLineFieldCount, delimiter);
}

void LogImportError(const TStampedObservation& observation)
{
    if (!observation.ImportError.isEmpty())
        WriteErrorLogQuietly(observation.ImportError);
}

// Copies the observation into the entry's headline values; the MAC, vendor, online flag and
// observation buffer are left as they are.
void TakeBestValues(TScanRlanDevice& device, const TRlanRecord& record)
{
    device.Attributes = record.Attributes;
    device.Azimut = record.Azimut;
    device.Level = record.Level;
    device.Noise = record.Noise;
    device.SNR = record.SNR;
    device.Freq = record.Freq;
    device.Ssid = record.Ssid;
    device.RadioName = record.RadioName;
    device.LongCoord = record.LongCoord;
    device.LatCoord = record.LatCoord;
    device.LongChar = record.LongChar;
    device.LatChar = record.LatChar;
    device.Date = record.Date;
    device.Time = record.Time;
}

} // namespace

// The default source returns a default snapshot, whose compass gives no heading, so until
// SetInstrumentSource is called every observation gets kNoAzimuth.
ScanDeviceList::ScanDeviceList(const TNastaveni& settings, QObject* parent)
    : QObject(parent)
    , FSettings(settings)
    , FInstrumentSource([](std::optional<TMonotonicMs>) { return TInstrumentSnapshot(); })
    , FModel(*this, settings)
{
}

ScanDeviceList::~ScanDeviceList() = default;

// With no persistence set, database writes are skipped and the vendor lookup returns an empty
// name.
void ScanDeviceList::SetPersistence(IDevicePersistence* persistence)
{
    FPersistence = persistence;
}

void ScanDeviceList::SetSoundPlayer(ISoundPlayer* player)
{
    FSoundPlayer = player;
}

void ScanDeviceList::SetInstrumentSource(TInstrumentSource source)
{
    FInstrumentSource = std::move(source);
}

// The rules decide row colours, so every row is refreshed at once.
void ScanDeviceList::SetFreqRuleList(const TFreqRuleList& rules)
{
    FFreqRuleList = rules;
    FModel.RefreshAll();
}

int ScanDeviceList::Count() const
{
    return static_cast<int>(FDevices.size());
}

const TScanRlanDevice& ScanDeviceList::Device(int ArrayID) const
{
    // at() throws std::out_of_range for a bad index instead of reading past the end.
    return FDevices.at(static_cast<size_t>(ArrayID));
}

TScanRlanDevice& ScanDeviceList::DeviceForUpdate(int ArrayID)
{
    return FDevices.at(static_cast<size_t>(ArrayID));
}

ScanListModel& ScanDeviceList::Model()
{
    return FModel;
}

const ScanListModel& ScanDeviceList::Model() const
{
    return FModel;
}

// Every index-keyed vector, FIdentity and both order queues refer to the same entry indices, so
// they are emptied together, and the cycle count restarts at 0.
void ScanDeviceList::Clear()
{
    FModel.Clear();
    FDevices.clear();
    FIdentity.clear();
    FUncommittedNew.clear();
    FUnstored.Clear();
    FOnline.clear();
    FLastHeardMs.clear();
    FLastHeardCycle.clear();
    FHandedOverCycle.clear();
    FHeardOrder.clear();
    FIdleOrder.clear();
    FCycle = 0;
}

void ScanDeviceList::BeginUpdate()
{
    FModel.BeginUpdate();
}

void ScanDeviceList::EndUpdate()
{
    FModel.EndUpdate();
}

void ScanDeviceList::UpdateScanList(const TScanCycle& cycle)
{
    BeginUpdate();
    // One snapshot, asked for the moment the screen arrived, stamps every line of this cycle; it
    // is reset after the loop, so lines imported between cycles ask the source afresh.
    FCycleInstruments = FInstrumentSource(cycle.ScreenArrival);
    ++FCycle;
    // Only entries marked online in the last cycle are reset; std::exchange empties FOnline, and
    // NoteHeard rebuilds it from this cycle's lines.
    for (const int index : std::exchange(FOnline, {}))
        FDevices[static_cast<size_t>(index)].Online = false;
    // Idle handling runs before this cycle's lines, buffers first: StoreIdleDevices skips entries
    // whose buffer still holds observations.
    WriteIdleBuffers();
    StoreIdleDevices();
    QString line;
    // A throwing line ends the rest of the cycle's lines; the log names that line, and what was
    // written before it is still committed below.
    try {
        for (const QString& text : cycle.Lines) {
            if (text.isEmpty())
                continue;
            line = text;
            const QString delimiter = LineDelimiterOf(line, QString());
            StripLineHeader(line);
            // Only a line that made a new entry is checked for the new-device sound.
            if (TakeLine(line, delimiter, {}))
                CheckNewDeviceFreqRange(line, delimiter);
        }
    } catch (const std::exception&) {
        WriteErrorLogQuietly(QStringLiteral("UpdateScanError: ") + line);
    }
    FCycleInstruments.reset();
    CommitCycle();
    EndUpdate();
}

// When the commit fails, entries first saved in this cycle lose DbSaved, so MergeFields saves them
// again the next time they are heard.
void ScanDeviceList::CommitCycle()
{
    if (FPersistence) {
        try {
            const std::vector<int64_t> lost = FPersistence->CommitCycle();
            if (!lost.empty())
                ForgetRows(lost);
        } catch (const std::exception& error) {
            WriteErrorLogQuietly(QStringLiteral("Scan cycle not stored: ") + QString::fromUtf8(error.what()));
            for (const int index : FUncommittedNew)
                if (static_cast<size_t>(index) < FDevices.size())
                    FDevices[static_cast<size_t>(index)].DbSaved = false;
        }
    }
    FUncommittedNew.clear();
}

void ScanDeviceList::ForgetRows(const std::vector<int64_t>& keys)
{
    // DbID > 0 limits this to rows of the running measurement; entries tied to an earlier
    // measurement (negative DbID) keep DbSaved.
    for (TScanRlanDevice& device : FDevices)
        if (device.DbID > 0 && std::find(keys.begin(), keys.end(), device.DbID) != keys.end())
            device.DbSaved = false;
}

void ScanDeviceList::ImportDeviceLine(
    const QString& Data, const QString& aDelimiter, const TImportedPositionTexts& texts)
{
    TakeLine(Data, aDelimiter, texts);
}

// Returns true only when the line made a new entry.
bool ScanDeviceList::TakeLine(
    const QString& Data, const QString& delimiter, const TImportedPositionTexts& texts)
{
    const QStringList fields = LineFields(Data, delimiter);
    const int found = FindByFields(fields);
    if (found >= 0) {
        MergeFields(found, fields, texts);
        return false;
    }
    SaveNewArrayDeviceToDatabase(AddFields(fields, texts));
    return true;
}

int ScanDeviceList::FindDeviceArrayRecord(const QString& Device, const QString& aDelimiter) const
{
    return FindByFields(LineFields(Device, aDelimiter));
}

int ScanDeviceList::FindByFields(const QStringList& fields) const
{
    // FIdentity maps a stored MAC to all entries with it, in the order they were added.
    const auto candidates = FIdentity.constFind(fields.at(2));
    if (candidates == FIdentity.constEnd())
        return -1;
    // A 'B' in the attributes makes the SSID part of identity: the first entry with the same SSID,
    // or with none stored, matches. Example: MAC X stored twice with SSIDs "a" and "b"; a B line
    // with SSID "b" picks the second, while a line without B picks the first.
    const bool byAccessPoint = fields.at(1).trimmed().contains('B');
    const QString& ssid = fields.at(3);
    for (const int index : *candidates) {
        const TScanRlanDevice& device = FDevices[static_cast<size_t>(index)];
        if (!byAccessPoint || device.Ssid.isEmpty() || device.Ssid == ssid)
            return index;
    }
    return -1;
}

TStampedObservation ScanDeviceList::Stamp(
    const QStringList& fields, const TImportedPositionTexts& texts) const
{
    // Inside a cycle the cycle's snapshot is used; outside one, as on import, the source is asked
    // with no moment.
    const TInstrumentSnapshot instruments
        = FCycleInstruments ? *FCycleInstruments : FInstrumentSource(std::nullopt);
    return StampObservation(
        fields, texts, instruments, FSettings.AzimutZKompasu, QDateTime::currentDateTime());
}

int ScanDeviceList::AddDeviceToArray(
    const QString& Data, const QString& aDataDelim, const TImportedPositionTexts& texts)
{
    return AddFields(LineFields(Data, aDataDelim), texts);
}

int ScanDeviceList::AddFields(const QStringList& fields, const TImportedPositionTexts& texts)
{
    const TStampedObservation observation = Stamp(fields, texts);
    LogImportError(observation);

    TScanRlanDevice device;
    device.Online = observation.Online;
    device.Mac = CutToCapacity(observation.Mac, kMacCapacity);
    // The vendor is looked up with the whole MAC field, before it is cut to capacity.
    device.MacVendor = GetMacVendor(observation.Mac);
    TakeBestValues(device, observation.Record);
    if (!observation.FreqKnown)
        WriteErrorLogQuietly(QStringLiteral("Unknown frequency [%1] for device [%2]")
                                 .arg(observation.FreqText, observation.Mac));
    // The first observation opens the buffer; its attributes are cleared in the buffered copy but
    // kept in the headline values.
    device.RlanRecords[0] = observation.Record;
    device.RlanRecords[0].Attributes.clear();
    device.RlanRecordsCounter = 1;

    const int index = Count();
    FDevices.push_back(std::move(device));
    // Each per-index vector grows with FDevices. FLastHeardCycle -1 makes NoteHeard queue the
    // entry for this cycle, and FHandedOverCycle starting at this cycle makes StoreWhileHeard wait
    // kIdleStoreCycles before a first handover.
    FLastHeardMs.push_back(kUnknownMoment);
    FLastHeardCycle.push_back(-1);
    FHandedOverCycle.push_back(FCycle);
    FIdentity[FDevices.back().Mac].push_back(index);
    NoteHeard(index, false);
    FModel.AddNewDeviceNode(index, FSettings.ScanListAddToTop);
    return index;
}

void ScanDeviceList::UpdateDeviceArray(
    int ArrayID, const QString& Data, const QString& aDataDelimiter, const TImportedPositionTexts& texts)
{
    MergeFields(ArrayID, LineFields(Data, aDataDelimiter), texts);
}

void ScanDeviceList::MergeFields(int ArrayID, const QStringList& fields, const TImportedPositionTexts& texts)
{
    const TStampedObservation observation = Stamp(fields, texts);
    LogImportError(observation);
    TScanRlanDevice& device = DeviceForUpdate(ArrayID);
    const bool wasOnline = device.Online;
    device.Online = observation.Online;
    // Being heard again reopens an entry that was handed over as idle.
    device.StoredAsIdle = false;
    if (!observation.FreqKnown)
        WriteErrorLogQuietly(QStringLiteral("Unknown frequency [-1] for device [%1]").arg(observation.Mac));

    // Only a strictly higher level replaces the best values. The row update is held while the
    // database is out of reach and skipped while the entry has no row yet.
    if (device.Level < observation.Record.Level) {
        TakeBestValues(device, observation.Record);
        if (FPersistence && device.DbSaved && !FPersistence->Available()) {
            FUnstored.HoldImprovement(ArrayID);
        } else if (FPersistence && device.DbSaved) {
            try {
                FPersistence->ImproveDeviceRow(device);
            } catch (const std::exception&) {
                WriteErrorLogQuietly(
                    QStringLiteral("Max update error, SQL=") + ImproveDeviceRowSql(device.DbID));
            }
        }
    }
    // An entry whose first save failed has no row yet: it gets one (with its
    // best values) before anything is written under its key. A failure fails
    // the line.
    if (!device.DbSaved)
        SaveNewArrayDeviceToDatabase(ArrayID);

    // A full buffer is written before the new observation is appended, so the index used below
    // stays inside the buffer.
    if (device.RlanRecordsCounter >= kRlanRecordBufferSize)
        WriteBuffer(ArrayID);

    // Only online observations are buffered, so an offline line moves the last-heard moment only
    // through improved best values.
    if (device.Online) {
        // Runs before the append, so it compares the new observation with the newest one already
        // buffered.
        StoreWhileHeard(ArrayID, observation.Record);
        device.RlanRecords[static_cast<size_t>(device.RlanRecordsCounter)] = observation.Record;
        ++device.RlanRecordsCounter;
    }
    NoteHeard(ArrayID, wasOnline);
    FModel.DeviceChanged(ArrayID);
    // After buffering, so the panel shows this observation, not the one before.
    emit DeviceMerged(ArrayID);
}

void ScanDeviceList::NoteHeard(int ArrayID, bool wasOnline)
{
    const size_t index = static_cast<size_t>(ArrayID);
    if (FDevices[index].Online && !wasOnline)
        FOnline.push_back(ArrayID);
    // The lines of a cycle share their moment or nearly: one conversion
    // from local time serves them all.
    const std::pair<QDate, QTime> heard = LastHeardParts(ArrayID);
    // Example: thirty lines with the same date and time convert once; a line stamped one second
    // later converts again. An invalid date or time gives kUnknownMoment.
    if (heard != FLastConverted.Parts) {
        const QDateTime moment(heard.first, heard.second);
        FLastConverted = { heard, moment.isValid() ? moment.toMSecsSinceEpoch() : kUnknownMoment };
    }
    FLastHeardMs[index] = FLastConverted.Ms;
    // Queued at most once per cycle; older queue entries for the same index stay behind and are
    // recognised as stale by comparing their cycle with FLastHeardCycle.
    if (FLastHeardCycle[index] != FCycle) {
        FLastHeardCycle[index] = FCycle;
        FHeardOrder.emplace_back(FCycle, ArrayID);
    }
}

void ScanDeviceList::WriteBuffer(int ArrayID)
{
    TScanRlanDevice& device = DeviceForUpdate(ArrayID);
    // Without a row or a reachable database the buffered observations move to FUnstored; if the
    // save throws, the lines below are not reached and the buffer stays full.
    if (FPersistence && (!device.DbSaved || !FPersistence->Available()))
        FUnstored.HoldObservations(ArrayID, device.RlanRecords.First(device.RlanRecordsCounter));
    else if (FPersistence)
        FPersistence->SaveRlanRecordsToDatabase(device);
    device.RlanRecordsCounter = 0;
    device.RlanRecords.Release();
}

void ScanDeviceList::WriteIdleBuffers()
{
    // Takes entries last heard kIdleFlushCycles or more cycles ago; the queue is in cycle order,
    // so the first younger entry ends the loop.
    while (!FHeardOrder.empty() && FHeardOrder.front().first <= FCycle - kIdleFlushCycles) {
        const auto [cycle, index] = FHeardOrder.front();
        FHeardOrder.pop_front();
        TScanRlanDevice& device = FDevices[static_cast<size_t>(index)];
        // Heard again since, or nothing to write.
        if (FLastHeardCycle[static_cast<size_t>(index)] != cycle || !FPersistence)
            continue;
        // Queued for handover even with an empty buffer; StoreIdleDevices checks the buffer and
        // FUnstored again when the entry is due.
        FIdleOrder.emplace_back(cycle, index);
        if (device.RlanRecordsCounter <= 0) {
            device.RlanRecords.Release();
            continue;
        }
        try {
            WriteBuffer(index);
        } catch (const std::exception& error) {
            // The buffer stays; the end of the run writes it.
            WriteErrorLogQuietly(QStringLiteral("Observations of [%1] not stored: %2")
                                     .arg(device.Mac, QString::fromUtf8(error.what())));
        }
    }
}

// An entry is handed over only when it is still quiet kIdleStoreCycles after it was last heard,
// its buffer is empty, nothing is held for it and it was not already taken.
void ScanDeviceList::StoreIdleDevices()
{
    // While the database is out of reach they wait.
    while (!FIdleOrder.empty() && FIdleOrder.front().first <= FCycle - kIdleStoreCycles
        && FPersistence->Available()) {
        const auto [cycle, index] = FIdleOrder.front();
        FIdleOrder.pop_front();
        TScanRlanDevice& device = FDevices[static_cast<size_t>(index)];
        // Heard again since, or observations still waiting to be written.
        if (FLastHeardCycle[static_cast<size_t>(index)] != cycle || device.RlanRecordsCounter > 0
            || device.StoredAsIdle || FUnstored.Holds(index))
            continue;
        HandOver(index);
    }
}

void ScanDeviceList::StoreWhileHeard(int ArrayID, const TRlanRecord& observation)
{
    const size_t index = static_cast<size_t>(ArrayID);
    TScanRlanDevice& device = FDevices[index];
    // A device heard without a break is handed over only when kIdleStoreCycles have passed since
    // its last handover and the new observation falls in a different cluster from the newest
    // buffered one; the buffer is written first, so the handover includes it.
    if (FCycle - FHandedOverCycle[index] < kIdleStoreCycles || device.RlanRecordsCounter <= 0 || !FPersistence
        || !FPersistence->Available() || FUnstored.Holds(ArrayID))
        return;
    const TRlanRecord& before = device.RlanRecords[static_cast<size_t>(device.RlanRecordsCounter - 1)];
    if (!ClustersApart(ObservationRowOf(observation), ObservationRowOf(before)))
        return;
    WriteBuffer(ArrayID);
    HandOver(ArrayID);
    // Heard: what comes now goes on under its key.
    device.StoredAsIdle = false;
}

void ScanDeviceList::HandOver(int ArrayID)
{
    TScanRlanDevice& device = FDevices[static_cast<size_t>(ArrayID)];
    // The flag records whether the writer took the entry; StoreIdleDevices skips it until
    // MergeFields or StoreUnstored clears the flag.
    device.StoredAsIdle = FPersistence->StoreIdleDevice(device);
    FHandedOverCycle[static_cast<size_t>(ArrayID)] = FCycle;
}

void ScanDeviceList::SaveNewArrayDeviceToDatabase(int ArrayID)
{
    if (ArrayID < 0 || !FPersistence)
        return;
    TScanRlanDevice& device = DeviceForUpdate(ArrayID);
    FPersistence->SaveNewArrayDeviceToDatabase(device);
    // A successful save becomes durable only at the commit, so the index is kept for the rollback;
    // a failed save is held for StoreUnstored.
    if (device.DbSaved)
        FUncommittedNew.push_back(ArrayID);
    else
        FUnstored.HoldEntry(ArrayID);
}

void ScanDeviceList::StoreUnstored()
{
    if (!FPersistence || FUnstored.IsEmpty())
        return;
    // TakeAll empties the holder, so what still cannot be written is put back explicitly below.
    for (auto& [index, writes] : FUnstored.TakeAll()) {
        TScanRlanDevice& device = DeviceForUpdate(index);
        // What was held goes under its key again: the stored row follows it
        // at the end of the run.
        device.StoredAsIdle = false;
        try {
            if (!device.DbSaved && FPersistence->Available())
                SaveNewArrayDeviceToDatabase(index);
            if (!device.DbSaved || !FPersistence->Available()) {
                // Still out of reach: kept for the next try.
                FUnstored.HoldObservations(index, writes.Observations);
                if (writes.Improvement)
                    FUnstored.HoldImprovement(index);
                if (!device.DbSaved)
                    FUnstored.HoldEntry(index);
                continue;
            }
            // A new row holds the best values already.
            if (writes.Improvement)
                FPersistence->ImproveDeviceRow(device);
            // A copy carries the held observations in buffer-sized batches and leaves the entry's
            // own buffer untouched. Example: with a buffer size of 10, 25 held observations go as
            // 10, 10 and 5.
            TScanRlanDevice batch = device;
            for (size_t first = 0; first < writes.Observations.size(); first += kRlanRecordBufferSize) {
                const size_t count
                    = std::min<size_t>(kRlanRecordBufferSize, writes.Observations.size() - first);
                std::copy_n(writes.Observations.begin() + static_cast<std::ptrdiff_t>(first), count,
                    batch.RlanRecords.begin());
                batch.RlanRecordsCounter = static_cast<int32_t>(count);
                FPersistence->SaveRlanRecordsToDatabase(batch);
            }
        } catch (const std::exception& error) {
            // The held writes of this entry were already taken out, so they are lost; the loop
            // goes on with the next entry.
            WriteErrorLogQuietly(QStringLiteral("Device [%1] not stored, %2 observations dropped: %3")
                                     .arg(device.Mac)
                                     .arg(writes.Observations.size())
                                     .arg(QString::fromUtf8(error.what())));
        }
    }
    // The retried writes are committed together, and a failed commit rolls back new saves as in
    // the scan cycle.
    CommitCycle();
}

QDateTime ScanDeviceList::LastHeard(int ArrayID) const
{
    const qint64 heard = FLastHeardMs[static_cast<size_t>(ArrayID)];
    return heard == kUnknownMoment ? QDateTime() : QDateTime::fromMSecsSinceEpoch(heard);
}

std::pair<QDate, QTime> ScanDeviceList::LastHeardParts(int ArrayID) const
{
    const TScanRlanDevice& device = Device(ArrayID);
    // The newest buffered observation gives the last-heard time; with an empty buffer the headline
    // date and time are used, which change only when the level improves.
    if (device.RlanRecordsCounter > 0) {
        const TRlanRecord& newest = device.RlanRecords[static_cast<size_t>(device.RlanRecordsCounter - 1)];
        return { newest.Date, newest.Time };
    }
    return { device.Date, device.Time };
}

void ScanDeviceList::HideOldScanDevices(const QDateTime& now)
{
    // Example: a delay of 5 minutes hides rows last heard 300000 ms or more before now.
    const qint64 delayMs = qint64(FSettings.ScanlistHideDelay) * 60 * 1000;
    const qint64 nowMs = now.toMSecsSinceEpoch();
    BeginUpdate();
    FModel.SetRowsHidden([&](int ArrayID) {
        const qint64 heard = FLastHeardMs[static_cast<size_t>(ArrayID)];
        // A moment that is not known counts as now.
        return heard != kUnknownMoment && nowMs - heard >= delayMs;
    });
    EndUpdate();
}

void ScanDeviceList::ShowAllScanDevices()
{
    BeginUpdate();
    FModel.SetRowsHidden([](int) { return false; });
    EndUpdate();
}

QColor ScanDeviceList::SetScanListRowColor(int DeviceFreq, const QColor& DefaultColor) const
{
    const TFreqRule* rule = FindFreqRule(FFreqRuleList, DeviceFreq);
    return rule && rule->Barva.isValid() ? rule->Barva : DefaultColor;
}

QString ScanDeviceList::GetScanListNewDeviceSound(int freq, bool forWatchList) const
{
    const TFreqRule* rule = FindFreqRule(FFreqRuleList, freq);
    if (!rule)
        return QString();
    // For the watch list a sound plays only when the rule does not already play it for the scan
    // list, so a device new to both sounds once.
    const bool plays
        = forWatchList ? rule->SoundInWatchList && !rule->SoundInScanList : rule->SoundInScanList;
    return plays ? ProgramPath(rule->WavPath) : QString();
}

QString ScanDeviceList::GetScanListNewDeviceDescription(int DeviceFreq) const
{
    const TFreqRule* rule = FindFreqRule(FFreqRuleList, DeviceFreq);
    return rule ? rule->Description : QString();
}

QString ScanDeviceList::GetDeviceFreqRangeDescription(int aFreq) const
{
    // -1 is the frequency of a field that did not convert.
    if (!FSettings.UseExtraScanListColors || aFreq == -1)
        return QString();
    return GetScanListNewDeviceDescription(aFreq);
}

void ScanDeviceList::CheckNewDeviceFreqRange(const QString& aStrDev, const QString& aStrDevDelim)
{
    if (!FSettings.UseExtraScanListColors || !FSoundPlayer)
        return;
    bool ok = false;
    // The frequency is read again from the raw line; a value that does not convert plays nothing.
    const int freq = LineFields(aStrDev, aStrDevDelim).at(5).toInt(&ok);
    if (!ok)
        return;
    const QString sound = GetScanListNewDeviceSound(freq, false);
    if (!sound.isEmpty() && QFileInfo(sound).isFile())
        FSoundPlayer->Play(sound);
}

QString ScanDeviceList::GetMacVendor(const QString& mac) const
{
    if (!FPersistence)
        return QString();
    // A failing lookup gives an empty name, so a database error does not stop adding the entry.
    try {
        return FPersistence->GetMacVendor(mac.trimmed());
    } catch (const std::exception&) {
        return QString();
    }
}
