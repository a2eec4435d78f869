/*
 * Decodes one fetched row of a prepared statement's output message into QVariants. The constructor
 * reads each column's type, scale, length, character set and buffer offsets from the metadata
 * once, and sizes a zeroed buffer to the message length. The engine writes each fetched row into
 * that buffer, and Value reads a column from its offset after checking its null indicator. Blob
 * columns hold only an id, so reading them needs the attachment and transaction that fetched the
 * row.
 */
#include "database/fb/FbRowMessage.h"

#include "core/Cp1250.h"
#include "database/fb/FbClient.h"
#include "database/fb/FbValueCodec.h"

#include <cmath>
#include <cstring>
#include <ibase.h>
#include <iterator>

namespace {

constexpr unsigned kCharSetOctets = 1;

// memcpy rather than a pointer cast, because an offset into the message buffer need not suit the
// alignment of T.
template <typename T>
T ReadAs(const unsigned char* source)
{
    T value;
    std::memcpy(&value, source, sizeof value);
    return value;
}

// A negative scale counts decimal places: raw 12345 with scale -2 gives 12345 / 1e2 = 123.45 as a
// double, while scale 0 keeps the exact qint64.
QVariant ScaledNumber(qint64 raw, int scale)
{
    // Powers of ten up to the largest scale a number column can have, all
    // exact in a double: the same quotient as pow gives, without its cost on
    // every value of a million rows.
    static constexpr double kPowersOfTen[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18 };
    if (scale == 0)
        return QVariant(raw);
    const int places = -scale;
    const double divisor = places >= 0 && places < int(std::size(kPowersOfTen)) ? kPowersOfTen[places]
                                                                                : std::pow(10.0, places);
    return QVariant(static_cast<double>(raw) / divisor);
}

// OCTETS columns keep their raw bytes; every other character set is decoded as Windows-1250.
QVariant TextValue(const char* bytes, qsizetype length, unsigned charSet)
{
    const QByteArray raw(bytes, length);
    return charSet == kCharSetOctets ? QVariant(raw) : QVariant(FromCp1250(raw));
}

} // namespace

TFbRowMessage::TFbRowMessage(Firebird::IMessageMetadata* metadata)
    : FMetadata(metadata)
{
    // The caller may release the metadata right after construction, as the statement does, so this
    // reference keeps it alive until the destructor.
    FMetadata->addRef();
    FbCall([&](Firebird::ThrowStatusWrapper& status) {
        const unsigned count = FMetadata->getCount(&status);
        for (unsigned i = 0; i < count; ++i) {
            TColumn column;
            // Stored trimmed and in upper case, the same form IndexOf builds from its argument
            // before comparing.
            column.Name = QString::fromUtf8(FMetadata->getAlias(&status, i)).trimmed().toUpper();
            // Clearing the low bit drops the nullable flag, so a nullable INTEGER (497) and a NOT
            // NULL one (496) both match SQL_LONG below.
            column.Type = FMetadata->getType(&status, i) & ~1u;
            column.SubType = FMetadata->getSubType(&status, i);
            column.Scale = FMetadata->getScale(&status, i);
            column.Length = FMetadata->getLength(&status, i);
            column.CharSet = FMetadata->getCharSet(&status, i);
            column.Offset = FMetadata->getOffset(&status, i);
            column.NullOffset = FMetadata->getNullOffset(&status, i);
            FColumns.push_back(column);
        }
        FBuffer.assign(FMetadata->getMessageLength(&status), 0);
    });
}

TFbRowMessage::~TFbRowMessage()
{
    FMetadata->release();
}

int TFbRowMessage::IndexOf(const QString& name) const
{
    const QString key = name.trimmed().toUpper();
    for (size_t i = 0; i < FColumns.size(); ++i) {
        if (FColumns[i].Name == key)
            return static_cast<int>(i);
    }
    return -1;
}

bool TFbRowMessage::IsNull(int index) const
{
    // The index must be 0..Count()-1. A nonzero 2-byte indicator at the column's null offset marks
    // NULL.
    return ReadAs<short>(FBuffer.data() + FColumns[static_cast<size_t>(index)].NullOffset) != 0;
}

QVariant TFbRowMessage::Value(int index, Firebird::IAttachment* attachment, Firebird::ITransaction* transaction) const
{
    if (IsNull(index))
        return QVariant();
    const TColumn& column = FColumns[static_cast<size_t>(index)];
    const unsigned char* source = FBuffer.data() + column.Offset;
    switch (column.Type) {
    case SQL_TEXT: {
        // CHAR values arrive padded with spaces to the column's size.
        qsizetype length = column.Length;
        // 'AB  ' from a CHAR(4) column reads as 'AB', and a value made only of spaces becomes
        // empty.
        while (length > 0 && source[length - 1] == ' ')
            --length;
        return TextValue(reinterpret_cast<const char*>(source), length, column.CharSet);
    }
    case SQL_VARYING:
        // VARCHAR data begins with its 2-byte length, followed by that many bytes.
        return TextValue(reinterpret_cast<const char*>(source) + sizeof(unsigned short), ReadAs<unsigned short>(source),
            column.CharSet);
    case SQL_SHORT:
        return ScaledNumber(ReadAs<ISC_SHORT>(source), column.Scale);
    case SQL_LONG:
        return ScaledNumber(ReadAs<ISC_LONG>(source), column.Scale);
    case SQL_INT64:
        return ScaledNumber(ReadAs<ISC_INT64>(source), column.Scale);
    case SQL_FLOAT:
        return QVariant(static_cast<double>(ReadAs<float>(source)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QVariant(ReadAs<double>(source));
    case SQL_TYPE_DATE:
        return QVariant(DecodeFbDate(ReadAs<ISC_DATE>(source)));
    case SQL_TYPE_TIME:
        return QVariant(DecodeFbTime(ReadAs<ISC_TIME>(source)));
    case SQL_TIMESTAMP:
        return QVariant(DecodeFbTimestamp(ReadAs<ISC_TIMESTAMP>(source)));
    case SQL_BOOLEAN:
        return QVariant(ReadAs<FB_BOOLEAN>(source) != FB_FALSE);
    case SQL_BLOB: {
        const QByteArray bytes = ReadFbBlob(attachment, transaction, ReadAs<ISC_QUAD>(source));
        // Only the text subtype is decoded; every other blob comes back as bytes, read through the
        // given transaction.
        return column.SubType == isc_blob_text ? QVariant(FromCp1250(bytes)) : QVariant(bytes);
    }
    default:
        throw TFbError(QStringLiteral("Column %1 has a type this program does not read (%2)").arg(column.Name).arg(column.Type));
    }
}
