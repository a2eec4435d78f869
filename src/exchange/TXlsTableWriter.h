#pragma once

#include <QFile>
#include <QStringList>
#include <memory>

// A table written into ".xls" files: the header row, then the data rows from
// row 1. A sheet holds rows 0 to 65535, so data beyond it continues in
// continuation files (name1.xls, name2.xls, ...), each with its own header
// row. The first file is created with the first data row: a table without
// rows writes nothing. An empty (after trimming) cell is written as
// "prázdné". Failures throw TExportError; what was written stays on disk.
class TXlsTableWriter
{
public:
    static constexpr int kRowsPerSheet = 65536;

    TXlsTableWriter(const QString& fileName, const QStringList& headers);
    ~TXlsTableWriter();
    TXlsTableWriter(const TXlsTableWriter&) = delete;
    TXlsTableWriter& operator=(const TXlsTableWriter&) = delete;

    void AddRow(const QStringList& cells);
    // Ends the open file; the number of data rows written.
    qint64 Finish();
    // The files written so far, in order.
    QStringList Files() const { return FFiles; }

private:
    void OpenFile(const QString& fileName);
    void CloseFile();
    void WriteRow(int row, const QStringList& cells);

    QString FFileName;
    QStringList FHeaders;
    QStringList FFiles;
    std::unique_ptr<QFile> FFile;
    QString FEmptyText;
    int FRow = 0;
    qint64 FRows = 0;
};
