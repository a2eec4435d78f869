/*
 * A test double for IDevicePersistence that records each call in public members and throws
 * std::runtime_error when its Fail flags or FailSaveFor ask it to. Saved devices get keys counted
 * up from LastKey. CommitCycle counts each call even when it then throws, and on success hands
 * LostKeys back once, leaving it empty.
 */
#pragma once

#include "measurement/IDevicePersistence.h"

#include <QHash>
#include <QSet>
#include <stdexcept>
#include <utility>
#include <vector>

// Records what the live table asks of the database; can be told to fail.
class FakeDevicePersistence : public IDevicePersistence
{
public:
    void SaveNewArrayDeviceToDatabase(TScanRlanDevice& device) override
    {
        // The refusal comes before any change, so a refused device keeps its key and DbSaved state
        // and is not recorded.
        if (FailSaveFor.contains(device.Mac))
            throw std::runtime_error("insert failed");
        device.DbID = ++LastKey;
        device.DbSaved = true;
        SavedMacs.push_back(device.Mac);
    }

    void SaveRlanRecordsToDatabase(const TScanRlanDevice& device) override
    {
        Flushes.push_back({ device.Mac, device.RlanRecordsCounter });
    }

    void ImproveDeviceRow(const TScanRlanDevice& device) override
    {
        if (FailImprove)
            throw std::runtime_error("update failed");
        Improvements.push_back({ device.Mac, device.Level });
    }

    std::vector<int64_t> CommitCycle() override
    {
        ++Commits;
        // Counted before the throw, so Commits includes failed commits.
        if (FailCommit)
            throw std::runtime_error("commit failed");
        return std::exchange(LostKeys, {});
    }

    QString GetMacVendor(const QString& mac) override
    {
        if (FailVendor)
            throw std::runtime_error("select failed");
        // Looks the vendor up by the first eight characters, the colon-separated three-byte
        // prefix.
        return Vendors.value(mac.left(8));
    }

    bool Available() const override { return !OutOfReach; }

    struct TCall
    {
        QString Mac;
        int Value;
    };
    int64_t LastKey = 0;
    std::vector<QString> SavedMacs;
    std::vector<TCall> Flushes;
    std::vector<TCall> Improvements;
    QHash<QString, QString> Vendors;
    QSet<QString> FailSaveFor;
    int Commits = 0;
    std::vector<int64_t> LostKeys;
    bool FailImprove = false;
    bool FailCommit = false;
    bool FailVendor = false;
    bool OutOfReach = false;
};
