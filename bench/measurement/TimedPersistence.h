/*
 * Wraps another IDevicePersistence, held by reference, and forwards each call to it unchanged.
 * Around each forwarded call, a scoped Stopwatch counts the call in the matching public TKind and,
 * when the scope ends, adds the elapsed nanoseconds. The measured time therefore covers the inner
 * call and the building of its return value. Available is forwarded without timing. The counters
 * keep growing until Reset, and the inner persistence must outlive the wrapper.
 */
#pragma once

#include "measurement/IDevicePersistence.h"

#include <QElapsedTimer>

// Passes every call on and adds up, per kind of call, the calls and the time
// spent in the database.
class TimedPersistence : public IDevicePersistence
{
public:
    struct TKind
    {
        qint64 Calls = 0;
        qint64 Nanoseconds = 0;
    };

    explicit TimedPersistence(IDevicePersistence& inner)
        : FInner(inner)
    {
    }

    void SaveNewArrayDeviceToDatabase(TScanRlanDevice& device) override
    {
        const Stopwatch watch(NewDevices);
        FInner.SaveNewArrayDeviceToDatabase(device);
    }
    void SaveRlanRecordsToDatabase(const TScanRlanDevice& device) override
    {
        const Stopwatch watch(Flushes);
        FInner.SaveRlanRecordsToDatabase(device);
    }
    void ImproveDeviceRow(const TScanRlanDevice& device) override
    {
        const Stopwatch watch(Improvements);
        FInner.ImproveDeviceRow(device);
    }
    bool StoreIdleDevice(const TScanRlanDevice& device) override
    {
        const Stopwatch watch(IdleDevices);
        return FInner.StoreIdleDevice(device);
    }
    std::vector<int64_t> CommitCycle() override
    {
        const Stopwatch watch(Commits);
        return FInner.CommitCycle();
    }
    QString GetMacVendor(const QString& mac) override
    {
        const Stopwatch watch(VendorLookups);
        return FInner.GetMacVendor(mac);
    }
    bool Available() const override { return FInner.Available(); }

    // Assigns a default TKind to all six kinds, which zeroes both the calls and the time.
    void Reset() { NewDevices = Flushes = Improvements = IdleDevices = Commits = VendorLookups = TKind(); }
    // Adds up the time of all six kinds; call counts are not summed.
    qint64 Nanoseconds() const
    {
        return NewDevices.Nanoseconds + Flushes.Nanoseconds + Improvements.Nanoseconds + IdleDevices.Nanoseconds
            + Commits.Nanoseconds + VendorLookups.Nanoseconds;
    }

    TKind NewDevices;
    TKind Flushes;
    TKind Improvements;
    TKind IdleDevices;
    TKind Commits;
    TKind VendorLookups;

private:
    struct Stopwatch
    {
        // The call is counted before the timer starts, and the destructor adds the time, so the
        // counter rises even for a call that never returns normally.
        explicit Stopwatch(TKind& kind)
            : Kind(kind)
        {
            ++Kind.Calls;
            Timer.start();
        }
        ~Stopwatch() { Kind.Nanoseconds += Timer.nsecsElapsed(); }
        TKind& Kind;
        QElapsedTimer Timer;
    };

    IDevicePersistence& FInner;
};
