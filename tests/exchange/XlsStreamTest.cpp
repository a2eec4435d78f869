/*
 * Checks the ".xls" export stream from several sides: the exact bytes each record writer emits,
 * what an independent reader recovers from a whole table, how long tables spill into numbered
 * files, the failure when a continuation file cannot be made, the empty table, and how
 * ExportFileName adds the ending. The split tests count the written records themselves through
 * LastRowAndCells instead of relying on the writer's own figures.
 */
#include "ExportReaders.h"
#include "TestProgramFolder.h"
#include "core/Cp1250.h"
#include "core/ErrorLog.h"
#include "exchange/ExportTypes.h"
#include "exchange/TXlsTableWriter.h"
#include "exchange/XlsStream.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The bare BIFF stream of the ".xls" exports: its bytes, the split of large
// tables and what an independent reader makes of it.
namespace {

// Last row number of the text cells of a stream, and their count.
std::pair<int, int> LastRowAndCells(const QByteArray& bytes)
{
    // Walks the records one after another. Each record has a 4-byte header holding a little-endian
    // type word and a payload-length word, so a header whose length word reads 12 moves `at` on by
    // 16. Records of type 0x0204 count as text cells, and their first payload word is kept as the
    // row. With no such record the result stays {-1, 0}.
    int last = -1, cells = 0;
    for (qsizetype at = 0; at + 4 <= bytes.size();) {
        const auto word = [&](qsizetype offset) {
            return static_cast<int>(static_cast<uchar>(bytes[at + offset]) | static_cast<uchar>(bytes[at + offset + 1]) << 8);
        };
        if (word(0) == 0x0204) {
            last = word(4);
            ++cells;
        }
        at += 4 + word(2);
    }
    return { last, cells };
}

} // namespace

// The expected hex is the output of the four writers in call order, so any change to a record's
// layout or to the text's encoding shows up here byte by byte.
TEST(XlsStream, RecordsAreWrittenByteForByte)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    XlsWriteBof(buffer);
    XlsWriteCodepage(buffer);
    XlsWriteCell(buffer, 2, 1, QString::fromUtf8("Žluť"));
    XlsWriteEof(buffer);
    EXPECT_EQ(buffer.data().toHex(' '),
        QByteArray("09 08 08 00 00 00 10 00 00 00 00 00 "
                   "42 00 02 00 e2 04 "
                   "04 02 0c 00 01 00 02 00 00 00 04 00 8e 6c 75 9d "
                   "0a 00 00 00"));
}

TEST(XlsStream, AReaderThatAssumesNoCodePageReadsEveryCellAndCzechText)
{
    TestProgramFolder home;
    const QString path = QDir(home.path()).filePath("tabulka.xls");
    TXlsTableWriter table(path, { "MAC", "SSID", "Level (dBm)" });
    table.AddRow({ "00:0C:42:00:00:01", QString::fromUtf8("Kavárna Žluťoučký"), "-67" });
    table.AddRow({ "00:0C:42:00:00:02", "  ", "-70" });
    // Finish counts only data rows, 2 here, and not the header; the whitespace-only SSID comes
    // back from the reader as "prázdné".
    EXPECT_EQ(table.Finish(), 2);
    const QList<QStringList> rows = XlrdRows(path);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringList({ "MAC", "SSID", "Level (dBm)" }));
    EXPECT_EQ(rows[1], QStringList({ "00:0C:42:00:00:01", QString::fromUtf8("Kavárna Žluťoučký"), "-67" }));
    EXPECT_EQ(rows[2], QStringList({ "00:0C:42:00:00:02", QString::fromUtf8("prázdné"), "-70" }));
}

TEST(XlsStream, LargeTablesContinueInNumberedFilesWithTheirOwnHeader)
{
    TestProgramFolder home;
    const QDir folder(home.path());
    // Here 65535 data rows plus the header fill one file exactly, with the header as row 0 and the
    // last data row as row 65535. One more row opens over1.xls, holding the header and that row,
    // so its last row is 1 and it has 2 cells. The writer cuts a lower-case ".xls" before
    // inserting the number, while "UPPER.XLS" keeps its ending and gets "1.xls" appended.
    const struct
    {
        const char* name;
        int rows;
        QStringList files;
        int lastRowOfLastFile;
    } cases[] = {
        { "full.xls", 65535, { "full.xls" }, 65535 },
        { "over.xls", 65536, { "over.xls", "over1.xls" }, 1 },
        { "UPPER.XLS", 65536, { "UPPER.XLS", "UPPER.XLS1.xls" }, 1 },
        { "two.xls", 2 * 65535 + 3, { "two.xls", "two1.xls", "two2.xls" }, 3 },
    };
    for (const auto& c : cases) {
        TXlsTableWriter table(folder.filePath(c.name), { "N" });
        for (int row = 0; row < c.rows; ++row)
            table.AddRow({ QString::number(row) });
        EXPECT_EQ(table.Finish(), c.rows);
        QStringList expected;
        for (const QString& file : c.files)
            expected << folder.filePath(file);
        EXPECT_EQ(table.Files(), expected) << c.name;
        const auto [last, cells] = LastRowAndCells(FileBytes(expected.last()));
        EXPECT_EQ(last, c.lastRowOfLastFile) << c.name;
        EXPECT_EQ(cells, c.lastRowOfLastFile + 1) << c.name << ": header and data rows";
        // The first file must still end with the same four bytes that close the stream in the
        // first test.
        EXPECT_TRUE(FileBytes(expected.first()).endsWith(QByteArray::fromHex("0a000000")));
    }
    // over1.xls holds "65535" because rows are numbered from 0, so this is the 65536th row.
    const QList<QStringList> continued = XlrdRows(folder.filePath("over1.xls"));
    ASSERT_EQ(continued.size(), 2);
    EXPECT_EQ(continued[0], QStringList({ "N" }));
    EXPECT_EQ(continued[1], QStringList({ "65535" }));
}

TEST(XlsStream, AContinuationThatCannotBeCreatedFailsTheTableAndATableWithoutRowsWritesNothing)
{
    TestProgramFolder home;
    const QDir folder(home.path());
    // A folder under the continuation's name makes that file impossible to create. The 65535 rows
    // still fit in blocked.xls, so only the row that needs the second file throws.
    ASSERT_TRUE(folder.mkdir("blocked1.xls"));
    TXlsTableWriter table(folder.filePath("blocked.xls"), { "N" });
    for (int row = 0; row < 65535; ++row)
        table.AddRow({ "x" });
    EXPECT_THROW(table.AddRow({ "y" }), TExportError);
    // The log is decoded through FromCp1250 because the Czech message is stored in that code page.
    EXPECT_TRUE(FromCp1250(FileBytes(ErrorLogPath()))
                    .contains(QString::fromUtf8("Nepodařilo se vytvořit druhý soubor exportu!")));

    TXlsTableWriter empty(folder.filePath("empty.xls"), { "N" });
    EXPECT_EQ(empty.Finish(), 0);
    // No row was added, so no file may be left on disk.
    EXPECT_FALSE(QFile::exists(folder.filePath("empty.xls")));
}

TEST(ExportFileNames, TheEndingIsAppendedUnlessTheNameEndsWithIt)
{
    // The ending is matched case-insensitively against the end of the whole name. ".xlsx" and a
    // ".xls" inside a folder name do not count, and another type's ending gets appended to, as
    // "trasa.xls" becomes "trasa.xls.kml".
    const struct
    {
        const char* chosen;
        TExportType type;
        const char* file;
    } cases[] = {
        { "/tmp/report", etExcelTabAll, "/tmp/report.xls" },
        { "/tmp/report.xlsx", etExcelTabAll, "/tmp/report.xlsx.xls" },
        { "/tmp/report.XLS", etSearchPreviewExcel, "/tmp/report.XLS" },
        { "/tmp/a.xls.d/trasa", etMaplookTrace, "/tmp/a.xls.d/trasa.xls" },
        { "/tmp/trasa.kml.txt", etGoogleEarthTrace, "/tmp/trasa.kml.txt.kml" },
        { "/tmp/trasa.KML", etPreviewGoogle, "/tmp/trasa.KML" },
        { "/tmp/trasa.xls", etGoogleEarthSearchAllTraces, "/tmp/trasa.xls.kml" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportFileName(c.chosen, c.type), QString::fromLatin1(c.file)) << c.chosen;
}
