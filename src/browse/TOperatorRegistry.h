#pragma once

#include "browse/RegistryRecords.h"

#include <QStringList>
#include <optional>
#include <vector>

class TDbConnection;

// Operators (PROVOZOVATEL) and their offences (PROHRESEK) on the main
// transaction. Reads commit retaining afterwards; each change is one piece
// of work, committed retaining or rolled back whole, and raises the data
// version (the synchronisation with a main copy carries it whoever changed
// the data). Database errors are raised as TFbError.
class TOperatorRegistry
{
public:
    explicit TOperatorRegistry(TDbConnection& connection);

    // By name in Czech order.
    std::vector<TProvozovatel> NactiProvozovatele();
    int64_t OperatorCount();
    // Newest first.
    std::vector<TProhresek> NactiProhresky(int64_t ProvID);
    int64_t OffenceCount(int64_t ProvID);

    int64_t AddProvToDb(const QString& Name, const QString& Address, const QString& Note);
    void UpdateProv(const TProvozovatel& Operator);
    // The operator and its offences; devices keep the operator's key.
    void DeleteProvFromDb(int64_t ProvID);

    int64_t AddProhToDb(const TProhresek& Prohresek);
    void UpdateProh(const TProhresek& Prohresek);
    void DeleteProhFromDb(int64_t ProhID);

    // "SSID | MAC | measurement" of an offence's device. A device that is
    // gone is cleared from the stored offence (p_mac_id -1), a change of
    // stored data like any other: std::nullopt then, as for an offence
    // without a device.
    std::optional<QString> DeviceOfOffence(const TProhresek& Prohresek);

private:
    TDbConnection& FConnection;
};

// The offence kinds of the setting "seznam"/"prohresky": one item per ","
// part; a trailing "," adds no empty item.
QStringList OffenceKinds(const QString& ProhListStr);
