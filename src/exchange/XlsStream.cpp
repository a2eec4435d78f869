/*
 * Writes a bare BIFF worksheet stream to a QIODevice, one record per call. Every public function
 * hands its type and data to Record, which lays out the type, the data length and the
 * little-endian words, appends any raw bytes and passes the whole record to Write. Write throws
 * TExportError on a short write, so a failure stops the export partway. Callers write the records
 * in the order the header lists.
 */
#include "exchange/XlsStream.h"

#include "core/Cp1250.h"
#include "exchange/ExportTypes.h"

#include <QIODevice>
#include <QtEndian>
#include <initializer_list>

namespace {

constexpr quint16 kBof = 0x0809;
constexpr quint16 kCodepage = 0x0042;
constexpr quint16 kLabel = 0x0204;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kWindows1250 = 1250;
constexpr quint16 kWorksheet = 0x0010;

void Write(QIODevice& stream, const QByteArray& bytes)
{
    if (stream.write(bytes) != bytes.size())
        throw TExportError(("cannot write " + stream.errorString()).toStdString());
}

// A record: its type, the length of its data, then the words and the bytes.
void Record(QIODevice& stream, quint16 type, std::initializer_list<quint16> words, const QByteArray& bytes = {})
{
    QByteArray record;
    const auto append = [&record](quint16 word) {
        const quint16 little = qToLittleEndian(word);
        record.append(reinterpret_cast<const char*>(&little), sizeof little);
    };
    append(type);
    // The length counts only the data after the 4-byte type-and-length head. A label with 4 words
    // and a 5-byte text gets 4 * 2 + 5 = 13.
    append(static_cast<quint16>(words.size() * 2 + bytes.size()));
    for (const quint16 word : words)
        append(word);
    record.append(bytes);
    Write(stream, record);
}

} // namespace

void XlsWriteBof(QIODevice& XlsStream)
{
    Record(XlsStream, kBof, { 0, kWorksheet, 0, 0 });
}

void XlsWriteCodepage(QIODevice& XlsStream)
{
    Record(XlsStream, kCodepage, { kWindows1250 });
}

void XlsWriteCell(QIODevice& XlsStream, quint16 ACol, quint16 ARow, const QString& AValue)
{
    const QByteArray text = ToCp1250(AValue);
    // The row goes before the column in the record, although the function takes the column first.
    // The text length is the byte count of the encoded text, not the QString length.
    Record(XlsStream, kLabel, { ARow, ACol, 0, static_cast<quint16>(text.size()) }, text);
}

void XlsWriteEof(QIODevice& XlsStream)
{
    Record(XlsStream, kEof, {});
}
