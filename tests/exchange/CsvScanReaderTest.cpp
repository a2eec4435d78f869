/*
 * Tests how the CSV scan reader sorts each text line of a scanner export into a device line, a
 * header, a skipped line or an error kind, and how whole files are split into lines in either
 * encoding. Each test feeds its lines in order to one reader, so a header seen earlier decides how
 * later lines are read. The Data string a device line produces is split back into its fields for
 * comparison, and the position strings are checked next to it.
 */
#include "core/Cp1250.h"
#include "core/PreparedLine.h"
#include "core/SystemDateTime.h"
#include "exchange/CsvScanReader.h"

#include <gtest/gtest.h>

namespace {

// Splits Data back into kPreparedLineFieldCount fields at "||" so tests can compare fields by
// position; the "a||b|" case below expects "a|b", so no field may carry the delimiter itself.
QStringList Fields(const TCsvDeviceLine& device)
{
    return SplitByDelimiter(device.Data, kPreparedLineFieldCount, QStringLiteral("||"));
}

// A fixed clock handed to the reader, so a line without a date column takes a known date and the
// expected DateString comes from the same value.
QDateTime FixedNow()
{
    return QDateTime(QDate(2024, 5, 2), QTime(14, 30));
}

} // namespace

TEST(CsvScanReader, FixedLayoutLinesBecomeDeviceLines)
{
    TCsvScanReader reader;
    TCsvDeviceLine device;
    // The column-name line is only skipped: it does not switch the reader out of its fixed layout,
    // as HeaderDriven confirms below.
    ASSERT_EQ(reader.ReadLine(QString::fromUtf8("DATE;TIME;LONGITUDE;LATITUDE;X;ATTR;MAC;SSID"), device),
        TCsvLineKind::Skipped);
    ASSERT_EQ(reader.ReadLine(QString::fromUtf8("2.5.2024;10:15;14,42;50,08;x;PR;00-0C-42-1A-2B-01;obec \"sever\";x;5180;-64;-107;43;AP-sever"),
                  device),
        TCsvLineKind::Device);
    // Dashes in the MAC become colons, the SSID keeps its inner quotes, and the last input column
    // moves ahead of frequency, level, noise and SNR.
    EXPECT_EQ(Fields(device),
        QStringList({ "1", "PR", "00:0C:42:1A:2B:01", "obec \"sever\"", "AP-sever", "5180", "-64", "-107", "43" }));
    // Each position gains a leading hemisphere letter and keeps the decimal comma as written.
    EXPECT_EQ(device.Position.LongString, "E14,42");
    EXPECT_EQ(device.Position.LatString, "N50,08");
    EXPECT_EQ(device.Position.DateString, "2.5.2024");
    EXPECT_EQ(device.Position.TimeString, "10:15");
    EXPECT_FALSE(reader.HeaderDriven());

    // Empty level, noise, SNR and position; an SSID quoted around ";" and one holding "||".
    ASSERT_EQ(reader.ReadLine(QString::fromUtf8("2.5.2024;10:16;;;x;B;001122AABBCC;\"kavárna;U Nováků\";x;2412;;;;"), device),
        TCsvLineKind::Device);
    // Empty level, noise and SNR columns come out as -1, the bare 12-digit MAC gains colons, and
    // the empty last column leaves the name empty.
    EXPECT_EQ(Fields(device), QStringList({ "1", "B", "00:11:22:AA:BB:CC", QString::fromUtf8("kavárna;U Nováků"), "",
                                  "2412", "-1", "-1", "-1" }));
    // An empty position becomes zero with the default hemisphere letter.
    EXPECT_EQ(device.Position.LongString, "E0");
    EXPECT_EQ(device.Position.LatString, "N0");
    ASSERT_EQ(reader.ReadLine("2.5.2024;10:17;1;1;x;B;00:11:22:AA:BB:CD;a||b|;x;2412;-1;-1;-1;r", device),
        TCsvLineKind::Device);
    EXPECT_EQ(Fields(device).value(3), "a|b");
    EXPECT_EQ(Fields(device).value(4), "r");
    EXPECT_EQ(reader.LastDateText(), "2.5.2024");
}

TEST(CsvScanReader, OnlyTheScannersOwnLinesAreSkipped)
{
    TCsvScanReader reader;
    TCsvDeviceLine device;
    // All cases run on one reader in order and none comes back as Header, so the fixed layout
    // stays in force; dotted MAC groups and non-hex digits both give BadMac rather than a skip.
    const struct
    {
        const char* line;
        TCsvLineKind kind;
    } cases[] = {
        { "", TCsvLineKind::Skipped },
        { "   ", TCsvLineKind::Skipped },
        { "Scanned 12 devices", TCsvLineKind::Skipped },
        { "Number of devices: 12;;;", TCsvLineKind::Skipped },
        { "Scan Complete", TCsvLineKind::Skipped },
        // Real SSIDs with those words stay.
        { "2.5.2024;10:15;14;50;x;B;00:0C:42:00:00:01;Complete Networks;x;5180;-60;-100;40;r", TCsvLineKind::Device },
        { "2.5.2024;10:15;14;50;x;B;00:0C:42:00:00:02;Number5;x;5180;-60;-100;40;r", TCsvLineKind::Device },
        { "2.5.2024;10:15;14;50;x;B;0011.22AA.BBCC;net;x;5180;-60;-100;40;r", TCsvLineKind::BadMac },
        { "2.5.2024;10:15;14;50;x;B;zz:11:22:33:44:55;net;x;5180;-60;-100;40;r", TCsvLineKind::BadMac },
        { "Time (Date + Time);MAC", TCsvLineKind::ForeignLayout },
        { "ATTR\tADDRESS\t\t\tSSID", TCsvLineKind::ForeignLayout },
    };
    for (const auto& c : cases)
        EXPECT_EQ(reader.ReadLine(QString::fromUtf8(c.line), device), c.kind) << c.line;
}

TEST(CsvScanReader, HeaderDrivenFilesTakeTheirColumnsAndTheFirstOwner)
{
    // The reader gets the fixed clock because these lines have no date column and take the current
    // date, as the DateString check shows.
    TCsvScanReader reader(&FixedNow);
    TCsvDeviceLine device;
    // A header switches the reader to header-driven mode; ColumnMap entry 0 gets 2, the index at
    // which FREQ stands in this header, and entry 5 gets -1 because no column matches it.
    ASSERT_EQ(reader.ReadLine("SSID;MAC;FREQ;LATITUDE;LONGITUDE;OWNER;ADRESS", device), TCsvLineKind::Header);
    EXPECT_TRUE(reader.HeaderDriven());
    EXPECT_EQ(reader.ColumnMap()[0].FieldOrder, 2);
    EXPECT_EQ(reader.ColumnMap()[5].FieldOrder, -1) << "PLACE is missing";

    const struct
    {
        const char* line;
        const char* mac;
        const char* longitude;
        const char* latitude;
    } cases[] = {
        { "síť;001122AABBCC;5180;50.1;14.4;;", "00:11:22:AA:BB:CC", "E14.4", "N50.1" },
        { "síť;00-11-22-AA-BB-CC;5180;33.5S;70.2W;Novák s.r.o.;", "00:11:22:AA:BB:CC", "W70.2", "S33.5" },
        { "síť;00:11:22:AA:BB:CC;5180;50.1;14.4;Druhý;", "00:11:22:AA:BB:CC", "E14.4", "N50.1" },
    };
    // One MAC in three spellings must normalise to one colon form; the trailing S and W of the
    // second line become leading hemisphere letters.
    for (const auto& c : cases) {
        ASSERT_EQ(reader.ReadLine(QString::fromUtf8(c.line), device), TCsvLineKind::Device) << c.line;
        // With no ATTR column the attribute comes out as B, and with no level columns the last
        // three fields are -1.
        EXPECT_EQ(Fields(device),
            QStringList({ "1", "B", c.mac, QString::fromUtf8("síť"), "", "5180", "-1", "-1", "-1" }));
        EXPECT_EQ(device.Position.LongString, c.longitude);
        EXPECT_EQ(device.Position.LatString, c.latitude);
        EXPECT_EQ(device.Position.DateString, SystemDateText(FixedNow().date()));
    }
    // The first non-empty OWNER value is kept: neither an empty owner before it nor a different
    // one after it replaces it.
    EXPECT_EQ(reader.OwnerName(), QString::fromUtf8("Novák s.r.o."));
    // The rejected line leaves device.Mac holding the MAC text exactly as read.
    EXPECT_EQ(reader.ReadLine("síť;0011.22AA.BBCC;5180;50;14;;", device), TCsvLineKind::BadMac);
    EXPECT_EQ(device.Mac, "0011.22AA.BBCC");
}

TEST(CsvScanReader, FilesAreCutIntoLinesInEitherEncoding)
{
    // CRLF, LF and a lone CR all end a line, and the final line end adds no empty line.
    const QString text = QString::fromUtf8("a;Příliš žluťoučký\r\nb\nc\rd\r\n");
    const QStringList expected = { QString::fromUtf8("a;Příliš žluťoučký"), "b", "c", "d" };
    EXPECT_EQ(ScanFileLines(text.toUtf8()), expected);
    // A UTF-8 byte order mark is dropped, not kept in the first line.
    EXPECT_EQ(ScanFileLines(QByteArray("\xEF\xBB\xBF") + text.toUtf8()), expected);
    // The same text as CP1250 bytes yields the same lines, so the function tells the two encodings
    // apart from the bytes alone.
    EXPECT_EQ(ScanFileLines(ToCp1250(text)), expected);
}
