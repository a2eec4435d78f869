#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QTime>
#include <array>
#include <cstdint>
#include <memory>
#include <span>

// Capacities of the short texts that travel with an observation; longer
// values are cut to them (CutToCapacity).
inline constexpr int kMacCapacity = 17;
inline constexpr int kSsidCapacity = 100;
inline constexpr int kRadioNameCapacity = 100;
inline constexpr int kAttributesCapacity = 10;

// "No azimuth known"; lists and exports show it as "?".
inline constexpr int kNoAzimuth = -1001;
// Buffer size of observations kept per device before they go to the database.
inline constexpr int kRlanRecordBufferSize = 30;

inline QString CutToCapacity(const QString& text, int capacity)
{
    return text.left(capacity);
}

// One observation of one device in one scan cycle. An empty slot is all zero.
struct TRlanRecord
{
    QString Attributes;
    QString Ssid;
    QString RadioName;
    int32_t Freq = 0;
    int32_t Azimut = 0;
    int32_t Level = 0;
    int32_t Noise = 0;
    int32_t SNR = 0;
    double LongCoord = 0;
    double LatCoord = 0;
    QChar LongChar;
    QChar LatChar;
    QDate Date;
    QTime Time;
};

// The observations of a live entry not yet written to the database, in
// kRlanRecordBufferSize slots. The slots take memory only while the entry
// holds observations: a day's drive meets far more devices than are in range
// at once, and an entry out of range gives its slots back (Release).
class TRlanRecordBuffer
{
public:
    TRlanRecordBuffer() = default;
    TRlanRecordBuffer(const TRlanRecordBuffer& other)
        : FSlots(other.FSlots ? std::make_unique<TSlots>(*other.FSlots) : nullptr)
    {
    }
    TRlanRecordBuffer& operator=(const TRlanRecordBuffer& other)
    {
        if (this != &other)
            FSlots = other.FSlots ? std::make_unique<TSlots>(*other.FSlots) : nullptr;
        return *this;
    }
    TRlanRecordBuffer(TRlanRecordBuffer&&) noexcept = default;
    TRlanRecordBuffer& operator=(TRlanRecordBuffer&&) noexcept = default;

    TRlanRecord& operator[](size_t slot) { return Slots()[slot]; }
    const TRlanRecord& operator[](size_t slot) const { return ReadSlots()[slot]; }
    TRlanRecord* begin() { return Slots().data(); }
    TRlanRecord* end() { return begin() + kRlanRecordBufferSize; }
    const TRlanRecord* begin() const { return ReadSlots().data(); }
    const TRlanRecord* end() const { return begin() + kRlanRecordBufferSize; }
    void fill(const TRlanRecord& record) { Slots().fill(record); }
    // The first count slots.
    std::span<const TRlanRecord> First(int count) const
    {
        return std::span<const TRlanRecord>(begin(), static_cast<size_t>(count));
    }
    // Every slot empty again, and the memory given back.
    void Release() { FSlots.reset(); }
    bool HoldsMemory() const { return FSlots != nullptr; }

private:
    using TSlots = std::array<TRlanRecord, kRlanRecordBufferSize>;
    TSlots& Slots()
    {
        if (!FSlots)
            FSlots = std::make_unique<TSlots>();
        return *FSlots;
    }
    const TSlots& ReadSlots() const
    {
        static const TSlots empty {};
        return FSlots ? *FSlots : empty;
    }

    std::unique_ptr<TSlots> FSlots;
};

// One device of the live table with its strongest observation and the
// observations not yet written to the database.
struct TScanRlanDevice
{
    QString Mac;
    QString MacVendor;
    QString Ssid;
    QString RadioName;
    int32_t Freq = -1;
    int32_t Azimut = kNoAzimuth;
    int32_t Level = 0;
    int32_t Noise = -1;
    int32_t SNR = -1;
    QString Attributes;
    bool Online = false;
    double LongCoord = 0;
    double LatCoord = 0;
    QChar LongChar = '?';
    QChar LatChar = '?';
    QDate Date;
    QTime Time;
    TRlanRecordBuffer RlanRecords;
    int32_t RlanRecordsCounter = 0;
    QString RlanKeeperName;
    // The entry's device row once DbSaved is set: -n is row n of SEZNAM (a
    // device of an earlier measurement), +n row n of TMP_SEZNAM. Before that
    // it holds -1, which would name row 1 of SEZNAM: only DbSaved tells.
    int64_t DbID = -1;
    int64_t RefDbID = -1;
    // Set when the entry's row was stored (or tied to an earlier row) and committed.
    bool DbSaved = false;
    // Set when the entry, not heard for a while, was handed over to be
    // stored in the run's measurement while the run goes on; cleared when
    // it is heard again.
    bool StoredAsIdle = false;
};

// A GPS fix. All zero (Valid false, empty letters) means no fix; readers that
// stamp observations then store magnitude 0 and "?" letters.
struct TGPRMCData
{
    double LongCoord = 0;
    double LatCoord = 0;
    QChar LongChar;
    QChar LatChar;
    QDate Date;
    QTime Time;
    bool Valid = false;
    // Speed over ground and true course, when the sentence carried both.
    bool HasMotion = false;
    double SpeedKnots = 0;
    double CourseDegrees = 0;
};
