#pragma once

#include "IWatchListRows.h"
#include "IWatchMapObjects.h"
#include "TWatchRlanDevice.h"
#include "WatchListModel.h"
#include "core/DeviceRecords.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ISoundPlayer;
class IWatchMapObjects;
class ScanDeviceList;
class TNastaveni;

// The watch list: the devices the operator is looking for. After each scan
// cycle the online devices of the live table are matched against it; a match
// fills in what was unknown, records the catch and raises an alert. Entries
// with a position have a map point named by their MAC. UI thread only. It
// owns the rows' model, which reads it back as IWatchListRows.
// Final, so that the per-cycle loops calling it directly pay no virtual call.
class WatchDeviceList final : public QObject, public IWatchListRows
{
    Q_OBJECT

public:
    explicit WatchDeviceList(const TNastaveni& settings, QObject* parent = nullptr);
    ~WatchDeviceList() override;

    // The map that shows the entries with a position; the entries already
    // listed get their points at once.
    void SetMapObjects(IWatchMapObjects* mapObjects);
    void SetSoundPlayer(ISoundPlayer* player);
    // Asks the user how new points look ("Přidání bodů do mapy") and keeps
    // the answer in the settings; nullopt when the user cancels.
    using TPointLookQuestion = std::function<std::optional<TMapPointLook>()>;
    void SetPointLookQuestion(TPointLookQuestion ask);

    int Count() const override;
    const TWatchRlanDevice& Device(int index) const override;
    // Where the entry stands now (alerts re-sort the list); -1 when it is gone.
    int IndexOf(const TWatchRlanDevice* device) const;
    WatchListModel& Model();

    // Set while an entry is being added or deleted; matching is skipped meanwhile.
    bool WatchListEdit() const;
    void SetWatchListEdit(bool editing);

    // "Hledaná WiFi zařízení", with the number of rows the program hid.
    QString Caption() const;
    int HiddenCount() const;

    // Matches the online devices of the table (first match in index order).
    void CheckWatchList(const ScanDeviceList& table, const TGPRMCData& fix,
                        const QDateTime& now = QDateTime::currentDateTime());

    // Appends a ready entry; a valid position gets a map point. Its index.
    int AddWatchToList(const TWatchRlanDevice& aDev);
    // One entry per line of Mac (a MAC, optionally with a position), or one
    // entry without MAC when Mac is empty. With ShowDialog, when a new entry
    // has a position, the user chooses the look of the new points (none on
    // cancel); otherwise they take the stored look. Index of the last entry
    // added, -1 when none.
    int AddWatchToList(const QString& Mac, const QString& Ssid, const QString& RadioName, const QString& Freq,
                       bool ShowDialog, const QDateTime& now = QDateTime::currentDateTime());
    // The edit dialog's texts back into an entry.
    void UpdateWatchList(int aIdx, const QString& aMac, const QString& aSsid, const QString& aRadioName,
                         const QString& aFreq, const QString& aSouradniceBodu, const QString& aOkamzikZachyceni,
                         const QString& aSouradniceZachyceni, const QString& aLevel, const QString& aPoznamka);
    void DeleteWatch(int index);

    // "Skrýt označený řádek"
    void HideWatch(int index);
    // Hides every entry that is caught or has both a MAC and a frequency.
    void HideAllFilledDevices();
    // Shows every hidden entry.
    void ShowHiddenDevices();
    // "Vyprázdnit": no entries, no map points.
    void EmptyWatchList();

    // FileName relative to the program folder; empty: "watchlist.dat".
    // Saving an empty list deletes the file.
    void SaveWatchList(const QString& FileName = QString()) const;
    void LoadWatchList(const QString& FileName = QString());
    // Absolute paths. Saving reports whether the file was written.
    bool SaveWatchListCsv(const QString& path) const;
    void LoadWatchListCsv(const QString& path);

    // Never caught first, then from the newest catch to the oldest.
    void SortByCatchTime();

signals:
    void CaptionChanged(const QString& caption);
    // An alert: the entry's row is to be scrolled into view.
    void AlertRaised(int index);

private:
    void Clear();
    void AppendEntry(const TWatchRlanDevice& device);
    void AddMapPoint(const TWatchRlanDevice& device, const TMapPointLook& look);
    TMapPointLook StoredPointLook() const;
    void HideMapPoint(const QString& mac, const QString& failureFormat);
    void SetHiddenCount(int count);
    void Alert(TWatchRlanDevice& device, const TScanRlanDevice& heard, bool firstCatch,
               const ScanDeviceList& table);

    const TNastaveni& FSettings;
    IWatchMapObjects* FMapObjects = nullptr;
    ISoundPlayer* FSoundPlayer = nullptr;
    TPointLookQuestion FAskPointLook;
    std::vector<std::unique_ptr<TWatchRlanDevice>> FDevices;
    bool FWatchListEdit = false;
    int FHiddenCount = 0;
    WatchListModel FModel;
};
