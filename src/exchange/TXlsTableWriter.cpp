/*
 * Streams rows into one or more ".xls" files through the Xls stream helpers. AddRow opens the
 * first file only when the first row arrives, so a table with no rows leaves no file. Each file
 * gets BOF, codepage and the header row before any data. When the row counter reaches
 * kRowsPerSheet, the current file is ended with EOF and the next continuation name is opened.
 * Finish closes whichever file is open and returns the data row count.
 */
#include "exchange/TXlsTableWriter.h"

#include "core/QuietErrorLog.h"
#include "core/Translation.h"
#include "exchange/ExportTypes.h"
#include "exchange/XlsStream.h"

TXlsTableWriter::TXlsTableWriter(const QString& fileName, const QStringList& headers)
    : FFileName(fileName)
    , FHeaders(headers)
    , FEmptyText(TrText(QStringLiteral("prázdné")))
{
}

// A failed export leaves its open file as it is.
TXlsTableWriter::~TXlsTableWriter() = default;

void TXlsTableWriter::OpenFile(const QString& fileName)
{
    auto file = std::make_unique<QFile>(fileName);
    // Truncate keeps old records of an existing file from lingering after the new EOF.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw TExportError(QStringLiteral("%1: %2").arg(fileName, file->errorString()).toStdString());
    FFile = std::move(file);
    // FFiles grows only after a successful open, and its size later numbers the continuation
    // files.
    FFiles << fileName;
    XlsWriteBof(*FFile);
    XlsWriteCodepage(*FFile);
    WriteRow(0, FHeaders);
    FRow = 1;
}

void TXlsTableWriter::CloseFile()
{
    XlsWriteEof(*FFile);
    FFile->close();
    // Closing flushes the buffer, so a write failure may surface only here rather than in
    // XlsWriteCell.
    if (FFile->error() != QFileDevice::NoError)
        throw TExportError(QStringLiteral("%1: %2").arg(FFile->fileName(), FFile->errorString()).toStdString());
    FFile.reset();
}

void TXlsTableWriter::WriteRow(int row, const QStringList& cells)
{
    for (int column = 0; column < cells.size(); ++column) {
        const QString& cell = cells.at(column);
        XlsWriteCell(*FFile, static_cast<quint16>(column), static_cast<quint16>(row),
            cell.trimmed().isEmpty() ? FEmptyText : cell);
    }
}

void TXlsTableWriter::AddRow(const QStringList& cells)
{
    // FFiles stays non-empty once a file was opened, so this opens the first name only once.
    if (!FFile && FFiles.isEmpty())
        OpenFile(FFileName);
    // The header takes row 0 and data rows 1 to 65535 fill the sheet. After the 65535th data row
    // FRow is 65536, so the next row closes the file and continues in a new one, where OpenFile
    // resets FRow to 1.
    if (FRow == kRowsPerSheet) {
        CloseFile();
        // FFiles.size() is 1 when the first continuation is named and 2 for the next.
        const QString next = ContinuationFileName(FFileName, static_cast<int>(FFiles.size()));
        try {
            OpenFile(next);
        } catch (const TExportError&) {
            // The rows must not go on into a closed file: the export fails.
            WriteErrorLogQuietly(QStringLiteral("Nepodařilo se vytvořit druhý soubor exportu!"));
            throw;
        }
    }
    WriteRow(FRow++, cells);
    ++FRows;
}

qint64 TXlsTableWriter::Finish()
{
    if (FFile)
        CloseFile();
    return FRows;
}
