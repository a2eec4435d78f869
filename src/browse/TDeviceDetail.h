#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>
#include <vector>

class TDbConnection;

// An item of the detail window's drop-downs: a key and the text drawn.
struct TKeyedItem
{
    int64_t Id = -1;
    QString Text;
};

// What the detail window shows of one SEZNAM row.
struct TDeviceDetailRow
{
    QString Mac;
    QString Attributes;
    QString Ssid;
    QString RadioName;
    int Freq = 0;
    int Level = 0;
    int Noise = 0;
    int Snr = 0;
    int Azimut = -1000;
    double Lat = 0;
    double Long = 0;
    QChar LatChar;
    QChar LongChar;
    QDate Date;
    QTime Time;
};

// The queries of the device detail window (one MAC across all measurements,
// its operator) on the main transaction. Reads run inside the caller's piece
// of work (the window commits once per fill, not once per query); changes
// are pieces of work of their own, committed retaining or rolled back whole.
// Database errors are raised as TFbError.
class TDeviceDetail
{
public:
    explicit TDeviceDetail(TDbConnection& connection);

    // Empty when the row does not exist.
    QString MacOfDevice(int64_t MacID);
    // Every SEZNAM row of the MAC with its measurement's name, in key order.
    // MACs are stored as the radio writes them (one letter case), so the
    // comparison can use the MAC index: the text as given and in either case.
    std::vector<TKeyedItem> MeasurementsOfMac(const QString& mac);
    std::optional<TDeviceDetailRow> Device(int64_t MacID);
    // All operators by name; the first item is "no operator" (-1).
    std::vector<TKeyedItem> Operators();
    // -1 when none is set or the row does not exist.
    int64_t OperatorOfDevice(int64_t MacID);
    // The operator (-1 for none) of one row, or of every row of the list.
    void PriradProvozovatele(int64_t MacID, int64_t ProviderID);
    void CurrentProviderToAllMacs(int64_t ProviderID, const std::vector<int64_t>& MacIDs);

private:
    TDbConnection& FConnection;
};
