#pragma once

#include "IScanListRows.h"
#include "InstrumentSnapshot.h"
#include "ObservationStamp.h"
#include "ScanListModel.h"
#include "TUnstoredWrites.h"
#include "core/DeviceRecords.h"
#include "core/MonotonicClock.h"
#include "core/ScanCycle.h"
#include "settings/TFreqRule.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

class IDevicePersistence;
class ISoundPlayer;
class TNastaveni;

// The live device table of a scan or snooper run: one entry per device heard,
// holding its strongest observation and a buffer of observations not yet
// stored. An entry's index is its identity for the whole run; entries are
// never removed during a run. UI thread only. It owns the rows' model, which
// reads it back as IScanListRows.
// Final, so that the per-cycle loops calling it directly pay no virtual call.
class ScanDeviceList final : public QObject, public IScanListRows
{
    Q_OBJECT

public:
    // An entry not heard for this many scan cycles writes its buffered
    // observations (or keeps them with the unstored writes while the
    // database is out of reach) and gives the buffer's memory back: a crash
    // loses only the buffers of devices heard lately, and a day's drive
    // holds buffers only for the devices in range.
    static constexpr int kIdleFlushCycles = 60;
    // An entry not heard for this many scan cycles (five minutes at a cycle
    // a second) is handed over to be stored in the run's measurement while
    // the run goes on (IDevicePersistence::StoreIdleDevice): the end of the
    // run then moves only the devices heard lately. An entry heard on and on
    // is handed over as often, its buffer written first, at a hearing far
    // enough from the one before (ClustersApart), so that what is stored
    // thins as it would together with what comes after.
    static constexpr int kIdleStoreCycles = 300;

    explicit ScanDeviceList(const TNastaveni& settings, QObject* parent = nullptr);
    ~ScanDeviceList() override;

    // Collaborators; without persistence nothing is stored and vendors stay
    // empty, without a player no sound plays.
    void SetPersistence(IDevicePersistence* persistence);
    void SetSoundPlayer(ISoundPlayer* player);
    // The instruments at a screen's arrival (once per scan cycle), or their
    // latest values when no moment is given (imported lines, which bring
    // their own position and time; once per line).
    using TInstrumentSource = std::function<TInstrumentSnapshot(std::optional<TMonotonicMs> moment)>;
    void SetInstrumentSource(TInstrumentSource source);
    void SetFreqRuleList(const TFreqRuleList& rules);

    int Count() const;
    const TScanRlanDevice& Device(int ArrayID) const override;
    // For the end-of-run save, which writes and clears every buffer.
    TScanRlanDevice& DeviceForUpdate(int ArrayID);
    ScanListModel& Model();
    const ScanListModel& Model() const;

    // Start of a run: the table and its rows are emptied.
    void Clear();
    // Nested; the rows added meanwhile appear, and the list repaints, once at
    // the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    // One scan cycle, stamped with the instruments of the moment its screen
    // arrived (without one, their latest values). Every entry turns offline,
    // then each line that is not empty is found or added and merged. A
    // failing line ends the cycle (logged); the lines before it stay applied.
    // The cycle's database writes are committed together at its end
    // (CommitCycle).
    void UpdateScanList(const TScanCycle& cycle);
    // One line without its header, as an import feeds it: found → merged,
    // not found → added and stored. Throws when storing fails. The importer
    // calls CommitCycle after a batch of lines.
    void ImportDeviceLine(const QString& Data, const QString& aDelimiter, const TImportedPositionTexts& texts);
    // Makes the writes since the last commit durable. When that fails they
    // are lost, as in a crash; the entries stored meanwhile are stored again
    // when they are next heard, so nothing later goes under a missing row.
    void CommitCycle();
    // The rows under these keys did not make it to the database: their
    // entries are stored again when next heard.
    void ForgetRows(const std::vector<int64_t>& keys);
    // While the database is out of reach (the persistence is not Available)
    // new entries, full buffers and row improvements are kept here in
    // memory (bounded, see TUnstoredWrites); this hands them over, entry by
    // entry in index order, when it is back, and before the run's end is
    // saved. What still cannot be stored stays kept.
    void StoreUnstored();
    bool HasUnstored() const { return !FUnstored.IsEmpty(); }

    // Index of the first entry with the line's MAC ("B" in the attributes:
    // and an empty or equal SSID), -1 when none.
    int FindDeviceArrayRecord(const QString& Device, const QString& aDelimiter) const;
    int AddDeviceToArray(const QString& Data, const QString& aDataDelim, const TImportedPositionTexts& texts = {});
    void UpdateDeviceArray(int ArrayID, const QString& Data, const QString& aDataDelimiter,
                           const TImportedPositionTexts& texts = {});
    // Stores a new entry; nothing for -1. Throws when storing fails; the
    // entry is then stored again when it next takes in an observation.
    void SaveNewArrayDeviceToDatabase(int ArrayID);

    // A row is visible while its device was heard less than the hide delay ago.
    void HideOldScanDevices(const QDateTime& now = QDateTime::currentDateTime());
    void ShowAllScanDevices();
    // When the entry was last heard, as it was when the entry last took in
    // an observation (a written buffer does not change it); invalid when not
    // known.
    QDateTime LastHeard(int ArrayID) const;

    QColor SetScanListRowColor(int DeviceFreq, const QColor& DefaultColor) const override;
    QString GetScanListNewDeviceSound(int freq, bool forWatchList) const;
    QString GetScanListNewDeviceDescription(int DeviceFreq) const;
    QString GetDeviceFreqRangeDescription(int aFreq) const;
    void CheckNewDeviceFreqRange(const QString& aStrDev, const QString& aStrDevDelim);
    QString GetMacVendor(const QString& mac) const;

signals:
    // An entry took in an observation: the selected-device panel refreshes
    // from the focused row.
    void DeviceMerged(int ArrayID);

private:
    // The public operations take a line; these take its nine fields, split once.
    int FindByFields(const QStringList& fields) const;
    int AddFields(const QStringList& fields, const TImportedPositionTexts& texts);
    void MergeFields(int ArrayID, const QStringList& fields, const TImportedPositionTexts& texts);
    TStampedObservation Stamp(const QStringList& fields, const TImportedPositionTexts& texts) const;
    // Finds or adds the line's entry; true when it was added.
    bool TakeLine(const QString& Data, const QString& delimiter, const TImportedPositionTexts& texts);
    // The entry took in an observation; wasOnline: its state before.
    void NoteHeard(int ArrayID, bool wasOnline);
    // The date and time of the entry's newest buffered observation, else of
    // its best one, before they make a moment of local time.
    std::pair<QDate, QTime> LastHeardParts(int ArrayID) const;
    // The entry's buffer goes to the database (or waits with the unstored
    // writes) and is emptied. Throws when the write fails.
    void WriteBuffer(int ArrayID);
    void WriteIdleBuffers();
    void StoreIdleDevices();
    // An entry heard on and on, about to take in this observation.
    void StoreWhileHeard(int ArrayID, const TRlanRecord& observation);
    void HandOver(int ArrayID);

    const TNastaveni& FSettings;
    IDevicePersistence* FPersistence = nullptr;
    ISoundPlayer* FSoundPlayer = nullptr;
    TInstrumentSource FInstrumentSource;
    // The instruments of the cycle under way.
    std::optional<TInstrumentSnapshot> FCycleInstruments;
    TFreqRuleList FFreqRuleList;
    std::vector<TScanRlanDevice> FDevices;
    // MAC → entry indices in ascending order, so the first match of a linear
    // walk is found without walking the table.
    QHash<QString, std::vector<int>> FIdentity;
    // Entries stored since the last commit.
    std::vector<int> FUncommittedNew;
    // Entries that went online since the cycle began: only these turn
    // offline at the next one, not the whole table.
    std::vector<int> FOnline;
    // By entry: LastHeard in milliseconds since the epoch (kUnknownMoment
    // for none), so hiding rows needs no date arithmetic per row; and the
    // cycle it was last heard in.
    static constexpr qint64 kUnknownMoment = std::numeric_limits<qint64>::min();
    std::vector<qint64> FLastHeardMs;
    std::vector<int> FLastHeardCycle;
    // By entry: the cycle it was added or last handed over to be stored.
    std::vector<int> FHandedOverCycle;
    struct TConvertedMoment
    {
        std::pair<QDate, QTime> Parts;
        qint64 Ms = kUnknownMoment;
    };
    TConvertedMoment FLastConverted;
    // (cycle, entry) of each hearing, oldest first, for WriteIdleBuffers;
    // and of each entry whose buffer that found idle, for StoreIdleDevices.
    std::deque<std::pair<int, int>> FHeardOrder;
    std::deque<std::pair<int, int>> FIdleOrder;
    int FCycle = 0;
    TUnstoredWrites FUnstored;
    ScanListModel FModel;
};
