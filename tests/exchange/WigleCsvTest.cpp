/*
 * Tests the WiGLE CSV pieces on their own, without a database. These are the mapping between
 * frequency and channel and the writer's quoting, read back through CsvRecords and SplitCsvFields.
 * They also cover the time helpers that parse file times and turn stored local times into UTC, and
 * TWigleScanReader's verdict on each line once it has read the version and column lines.
 */
#include "exchange/WigleCsv.h"
#include "ScopedTimeZone.h"
#include "core/SystemDateTime.h"
#include "exchange/CsvScanReader.h"
#include "exchange/ExchangeTime.h"
#include "exchange/WigleScanReader.h"

#include <QBuffer>
#include <algorithm>
#include <gtest/gtest.h>

// The WiGLE CSV format on its own: channels, quoting and the reader's verdicts.
namespace {

TEST(WigleCsv, ChannelsFollowTheThreeBandPlans)
{
    const struct
    {
        int frequency;
        int channel;
    } cases[]
        = { { 2412, 1 }, { 2472, 13 }, { 2484, 14 }, { 2413, 0 }, { 5180, 36 }, { 5825, 165 }, { 5885, 177 },
              { 5935, 2 }, { 5955, 1 }, { 6115, 33 }, { 7115, 233 }, { 7120, 0 }, { 0, 0 }, { 3000, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(WigleChannel(c.frequency), c.channel) << c.frequency;
    // The round trip is checked only on 2.4 and 5 GHz channels: channel 1 exists in two plans, and
    // ChannelFrequency(1) must give 2412 for this to hold.
    for (const int channel : { 1, 6, 13, 14, 36, 165 })
        EXPECT_EQ(WigleChannel(ChannelFrequency(channel)), channel) << channel;
    EXPECT_EQ(ChannelFrequency(0), 0);
}

TEST(WigleCsv, FieldsWithSeparatorsQuotesAndLineBreaksComeBackWhole)
{
    // Covers the cases CSV quoting must survive: commas, embedded quotes, CRLF and lone LF,
    // surrounding spaces, non-ASCII text, an empty field and a lone quote.
    const QStringList ssids = { "plain", "a,b", "say \"hi\"", "two\r\nlines", "one\nline", " spaced ",
        QString::fromUtf8("Žluťoučký kůň"), "", "\"" };
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    TWigleCsvWriter writer(out);
    writer.Begin();
    for (const QString& ssid : ssids)
        writer.Row({ "00:11:22:33:44:55", ssid, QString(),
            QDateTime(QDate(2024, 5, 1), QTime(10, 0, 5), Qt::UTC), 5955, -70, 50.5, -14.25 });
    const QStringList records = CsvRecords(QString::fromUtf8(out.data()));
    // Two more records than rows: the version line and the column header. A quoted line break must
    // not split a record.
    ASSERT_EQ(records.size(), ssids.size() + 2);
    EXPECT_TRUE(records[0].startsWith("WigleWifi-1.6,"));
    EXPECT_EQ(SplitCsvFields(records[1], u','), kWigleColumns);
    for (int i = 0; i < ssids.size(); ++i) {
        const QStringList fields = SplitCsvFields(records[i + 2], u',');
        ASSERT_EQ(fields.size(), kWigleColumns.size()) << records[i + 2].toStdString();
        EXPECT_EQ(fields[1], ssids[i]);
        // After SSID and AuthMode come FirstSeen in UTC, channel 1 from 5955 MHz, the frequency,
        // RSSI, and latitude and longitude with six decimals.
        EXPECT_EQ(fields.mid(3, 6),
            QStringList({ "2024-05-01 10:00:05", "1", "5955", "-70", "50.500000", "-14.250000" }));
        EXPECT_EQ(fields.last(), "WIFI");
    }
}

TEST(ExchangeTime, FileTimesReadAsUtcUnlessTheyNameTheirOffset)
{
    const QDateTime utc(QDate(2026, 3, 29), QTime(1, 30), Qt::UTC);
    const struct
    {
        const char* text;
        QDateTime time;
    } cases[] = {
        { "2026-03-29 01:30:00", utc },
        { "2026-03-29T01:30:00", utc },
        { "2026-03-29T01:30:00Z", utc },
        { " 2026-03-29T01:30 ", utc },
        { "2026-03-29T01:30:00.250Z", utc.addMSecs(250) },
        { "2026-03-29T03:30:00+02:00", utc },
        { "2026-03-28T20:30:00-0500", utc },
        // In the hour the spring change skips in Europe: a UTC time all the same.
        { "2026-03-29 02:30:00", utc.addSecs(3600) },
        { "2026-03-29", QDateTime() },
        { "2026-02-30 01:30:00", QDateTime() },
        { "2026-03-29 25:30:00", QDateTime() },
        { "2026-03-29T01:30:00+15:00", QDateTime() },
        { "29.3.2026 01:30:00", QDateTime() },
    };
    for (const auto& c : cases) {
        const QDateTime read = ParseExchangeTime(QString::fromLatin1(c.text));
        EXPECT_EQ(read.isValid(), c.time.isValid()) << c.text;
        if (c.time.isValid()) {
            EXPECT_EQ(read.toMSecsSinceEpoch(), c.time.toMSecsSinceEpoch()) << c.text;
        }
    }
    EXPECT_EQ(IsoUtcText(utc), "2026-03-29T01:30:00Z");
    EXPECT_EQ(WigleUtcText(utc), "2026-03-29 01:30:00");
    // A null stored date gives an invalid time rather than a guess.
    EXPECT_EQ(StoredToUtc(QDate(), QTime(1, 30)), QDateTime());
}

// An export converts by hours; each time must come out as converted alone,
// on the days of the clock changes too (Lord Howe moves its clock by half
// an hour), in any order, and be written as Qt writes it.
TEST(ExchangeTime, AnExportsConversionsAgreeWithEachTimeConvertedAlone)
{
    const struct
    {
        const char* zone;
        QList<QDate> days;
    } zones[] = {
        { "Europe/Prague", { QDate(2026, 3, 29), QDate(2026, 10, 25), QDate(2026, 6, 1) } },
        { "Australia/Lord_Howe", { QDate(2026, 4, 5), QDate(2026, 10, 4) } },
        { "UTC", { QDate(999, 12, 31), QDate(2026, 1, 1) } },
    };
    for (const auto& z : zones) {
        const TScopedTimeZone zone(z.zone);
        TStoredToUtc toUtc;
        QList<std::pair<QDate, QTime>> times;
        // Every ten minutes of each day, with 7.250 s added so seconds and milliseconds must
        // survive the conversion.
        for (const QDate& day : z.days)
            for (int minute = 0; minute < 24 * 60; minute += 10)
                times.append({ day, QTime(minute / 60, minute % 60, 7, 250) });
        // Forwards, then backwards over hours already converted.
        for (int pass = 0; pass < 2; ++pass) {
            // toUtc is the same converter for the whole zone, so the second, reversed pass meets
            // hours it has already converted.
            for (const auto& [date, time] : times) {
                const QDateTime alone = StoredToUtc(date, time);
                const QDateTime converted = toUtc(date, time);
                // A time the clock shows twice is either moment, as the
                // system's conversion picks one by what it was asked before.
                const QDateTime wall(date, time);
                // Both results must show the original wall-clock text when converted back to local
                // time for the difference to be accepted.
                const bool twofold = converted.toLocalTime().toString() == wall.toString()
                    && alone.toLocalTime().toString() == wall.toString();
                EXPECT_TRUE(converted == alone || twofold)
                    << z.zone << " " << date.toString(Qt::ISODate).toStdString() << " "
                    << time.toString(Qt::ISODate).toStdString();
                // The text helpers must match Qt's own ISO form and the WiGLE "yyyy-MM-dd
                // HH:mm:ss" form.
                EXPECT_EQ(IsoUtcText(alone), alone.toString(Qt::ISODate));
                EXPECT_EQ(WigleUtcText(alone), alone.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            }
            std::reverse(times.begin(), times.end());
        }
        // After both passes, the shared converter still returns an invalid time for a null date.
        EXPECT_EQ(toUtc(QDate(), QTime(1, 30)), QDateTime());
    }
}

TEST(WigleScanReader, EachLineGetsItsVerdict)
{
    // Column line of the 1.4 layout, which carries a channel but no frequency column.
    const QString header14 = "MAC,SSID,AuthMode,FirstSeen,Channel,RSSI,CurrentLatitude,CurrentLongitude,"
                             "AltitudeMeters,AccuracyMeters,Type";
    const struct
    {
        const char* record;
        TCsvLineKind kind;
    } cases[] = {
        { "", TCsvLineKind::Skipped },
        { "00:11:22:33:44:55,Bar,[WPA2],2024-05-01 10:00:05,6,-70,50.5,-14.25,0,5,WIFI",
            TCsvLineKind::Device },
        { "001122334455,Bar,,2024-05-01T10:00:05,6,-70,50.5,14.25,0,5,wifi", TCsvLineKind::Device },
        { "00:11:22:33:44:55,Headset,Misc,2024-05-01 10:00:05,0,-70,50.5,14.25,0,5,BT",
            TCsvLineKind::OtherType },
        { "310260_12345_678,T-Mobile,GSM;us,2024-05-01 10:00:05,1,-90,50.5,14.25,0,5,GSM",
            TCsvLineKind::OtherType },
        { "00:11:22:33:44,Bar,,2024-05-01 10:00:05,6,-70,50.5,14.25,0,5,WIFI", TCsvLineKind::BadMac },
        { "00:11:22:33:44:55,Bar,,2024-05-01 10:00:05,6,-70,95.5,14.25,0,5,WIFI", TCsvLineKind::BadLine },
        { "00:11:22:33:44:55,Bar,,2024-05-01 10:00:05,6,-70,50.5,,0,5,WIFI", TCsvLineKind::BadLine },
        { "00:11:22:33:44:55,Bar,,yesterday,6,-70,50.5,14.25,0,5,WIFI", TCsvLineKind::BadLine },
    };
    for (const auto& c : cases) {
        // A fresh reader per case, fed the version and column lines first, so each verdict
        // concerns the data line alone.
        TWigleScanReader reader;
        TCsvDeviceLine device;
        ASSERT_EQ(reader.ReadLine("WigleWifi-1.4,appRelease=2.26", device), TCsvLineKind::Header);
        ASSERT_EQ(reader.ReadLine(header14, device), TCsvLineKind::Header);
        EXPECT_EQ(reader.ReadLine(QString::fromUtf8(c.record), device), c.kind) << c.record;
    }

    TWigleScanReader reader;
    TCsvDeviceLine device;
    reader.ReadLine(header14, device);
    ASSERT_EQ(reader.ReadLine(
                  "00-11-22-AA-BB-CC,\"Bar, \"\"U Lípy\"\"\",,2024-05-01 10:00:05,36,-70,-33.9,-3.7,0,5,WIFI",
                  device),
        TCsvLineKind::Device);
    // A dash-separated MAC comes back with colons. The quoted SSID keeps its comma and its doubled
    // quotes become single.
    EXPECT_EQ(device.Mac, "00:11:22:AA:BB:CC");
    EXPECT_EQ(
        device.Data, QString::fromUtf8("1||B||00:11:22:AA:BB:CC||Bar, \"U Lípy\"||||5180||-70||-1||-1||"))
        << "1.4 has no frequency: the channel gives it";
    // Negative latitude and longitude become S and W prefixes with six decimals.
    EXPECT_EQ(device.Position.LatString, "S33.900000");
    EXPECT_EQ(device.Position.LongString, "W3.700000");
    EXPECT_EQ(device.Position.DateString, SystemDateText(QDate(2024, 5, 1)));
    EXPECT_EQ(device.Position.TimeString, SystemTimeText(QTime(10, 0, 5)));
}

TEST(WigleScanReader, AFileOfAnotherLayoutIsRefusedAtItsFirstLine)
{
    // The first line decides: anything but the WiGLE version line is ForeignLayout, even a CSV
    // header that names WiGLE columns.
    for (const char* first : { "DATE;TIME;LONG;LAT", "MAC,SSID,RSSI,Type", "<?xml version=\"1.0\"?>" }) {
        TWigleScanReader reader;
        TCsvDeviceLine device;
        EXPECT_EQ(reader.ReadLine(QString::fromUtf8(first), device), TCsvLineKind::ForeignLayout) << first;
    }
    TWigleScanReader reader;
    const QStringList records
        = reader.Records("\xEF\xBB\xBFWigleWifi-1.6,a=b\r\nMAC,SSID\r\n1,\"x\r\ny\"\r\n");
    EXPECT_EQ(records, QStringList({ "WigleWifi-1.6,a=b", "MAC,SSID", "1,\"x\r\ny\"" }));
}

} // namespace
