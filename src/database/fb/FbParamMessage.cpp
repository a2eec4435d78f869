/*
 * Lays out and fills the input message for a prepared statement's parameters. The constructor
 * reads the described metadata into FDescribedItems and keeps a second list, FWire, of the types
 * actually sent. Rebuild turns FWire into metadata, offsets and a zeroed buffer. Fill fits FWire
 * to the values at hand: texts get a VARCHAR long enough for them, and other values go back to the
 * described type. It rebuilds only when a slot changed, then Write encodes each value at its
 * offset. DeclaredType renders a marker's described type as SQL text.
 */
#include "database/fb/FbParamMessage.h"

#include "core/Cp1250.h"
#include "database/fb/FbClient.h"
#include "database/fb/FbValueCodec.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <ibase.h>
#include <limits>

namespace {

constexpr unsigned kMaxVarcharLength = 32765;

// Invalid dates and times stand for NULL, as a null QVariant does.
bool IsNullValue(const QVariant& value)
{
    // Invalid dates and times therefore bind as NULL in both Fill and Write.
    switch (value.typeId()) {
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QTime:
        return !value.toTime().isValid();
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    default:
        return value.isNull();
    }
}

bool IsText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
}

QByteArray TextBytes(const QVariant& value)
{
    // QByteArray values are sent as raw bytes; strings are converted to Windows-1250 to match the
    // connection's character set.
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : ToCp1250(value.toString());
}

TFbError ConversionError(int index, const QVariant& value)
{
    // The index is shown one-based.
    return TFbError(QStringLiteral("Parameter %1 cannot take the value \"%2\"").arg(index + 1).arg(value.toString()));
}

template <typename Integer>
void WriteInteger(unsigned char* target, int index, const QVariant& value, int scale)
{
    bool ok = false;
    // A boolean becomes 1 or 0 without parsing. Any other type must convert to double, or the
    // parameter is rejected.
    const double number = value.typeId() == QMetaType::Bool ? (value.toBool() ? 1 : 0) : value.toDouble(&ok);
    if (!ok && value.typeId() != QMetaType::Bool)
        throw ConversionError(index, value);
    // Integers that need no scaling keep every digit of a 64-bit value.
    const bool exact = scale == 0 && (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int);
    // Otherwise the number is multiplied by 10 to the power of -scale and rounded. With scale -2,
    // 12.34 becomes 1234.
    const long double scaled = exact ? static_cast<long double>(value.toLongLong())
                                     : std::round(static_cast<long double>(number) * std::pow(10.0L, -scale));
    // The range check runs on the long double, so a value beyond the target type, such as 40000
    // for SMALLINT, is rejected rather than wrapped.
    if (scaled < static_cast<long double>(std::numeric_limits<Integer>::min())
        || scaled > static_cast<long double>(std::numeric_limits<Integer>::max()))
        throw ConversionError(index, value);
    // For exact integers the stored value comes straight from toLongLong rather than through
    // floating point.
    const Integer result = exact ? static_cast<Integer>(value.toLongLong()) : static_cast<Integer>(scaled);
    std::memcpy(target, &result, sizeof result);
}

} // namespace

TFbParamMessage::TFbParamMessage(Firebird::IMessageMetadata* described)
    : FDescribed(described)
{
    // addRef keeps the described metadata alive as long as the object; the destructor releases it.
    FDescribed->addRef();
    FbCall([&](Firebird::ThrowStatusWrapper& status) {
        const unsigned count = FDescribed->getCount(&status);
        for (unsigned i = 0; i < count; ++i) {
            TItem item;
            const unsigned type = FDescribed->getType(&status, i);
            // The low bit of a type marks the slot nullable. It is split off here and put back by
            // Rebuild.
            item.Type = type & ~1u;
            item.NullBit = type & 1u;
            item.SubType = static_cast<unsigned>(FDescribed->getSubType(&status, i));
            item.Scale = FDescribed->getScale(&status, i);
            item.Length = FDescribed->getLength(&status, i);
            // Only the low byte is kept; that byte is what DeclaredType matches against its
            // character set table.
            item.CharSet = FDescribed->getCharSet(&status, i) & 0xFFu;
            // The item is stored before any change, so FDescribedItems keeps the statement's own
            // types while FWire may differ.
            FDescribedItems.push_back(item);
            // CHAR markers take texts as VARCHAR too: no padding to get wrong.
            if (item.Type == SQL_TEXT)
                item.Type = SQL_VARYING;
            FWire.push_back(item);
        }
    });
    // Rebuild runs once here, so the buffer and offsets exist before the first Fill.
    Rebuild();
}

TFbParamMessage::~TFbParamMessage()
{
    if (FMetadata)
        FMetadata->release();
    FDescribed->release();
}

QString TFbParamMessage::DeclaredType(const std::vector<int>& markers) const
{
    // The first marker supplies the type. For texts, the length is the largest over all given
    // markers, so one declaration fits every use.
    const TItem& item = FDescribedItems.at(static_cast<size_t>(markers.at(0)));
    const auto numeric = [&item](const char* integer, int precision) {
        return item.Scale == 0 ? QString::fromLatin1(integer)
                               : QStringLiteral("NUMERIC(%1, %2)").arg(precision).arg(-item.Scale);
    };
    switch (item.Type) {
    case SQL_TEXT:
    case SQL_VARYING: {
        // The character sets a connection in Windows-1250 describes texts in.
        struct TCharSet
        {
            unsigned Id;
            const char* Name;
            unsigned BytesPerCharacter;
        };
        static constexpr TCharSet kCharSets[] = { { 0, "NONE", 1 }, { 1, "OCTETS", 1 }, { 2, "ASCII", 1 },
            { 4, "UTF8", 4 }, { 51, "WIN1250", 1 } };
        // Example: markers of byte lengths 40 and 100 give VARCHAR(25) in UTF8 and VARCHAR(100) in
        // WIN1250.
        unsigned length = 1;
        for (const int marker : markers)
            length = std::max(length, FDescribedItems.at(static_cast<size_t>(marker)).Length);
        for (const TCharSet& charSet : kCharSets)
            if (charSet.Id == item.CharSet)
                return QStringLiteral("VARCHAR(%1) CHARACTER SET %2")
                    .arg(std::max(1u, length / charSet.BytesPerCharacter))
                    .arg(QLatin1String(charSet.Name));
        // A character set missing from the table falls out of the switch and is reported as one
        // that cannot be declared.
        break;
    }
    case SQL_SHORT:
        return numeric("SMALLINT", 4);
    case SQL_LONG:
        return numeric("INTEGER", 9);
    case SQL_INT64:
        return numeric("BIGINT", 18);
    case SQL_FLOAT:
        return QStringLiteral("FLOAT");
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QStringLiteral("DOUBLE PRECISION");
    case SQL_TYPE_DATE:
        return QStringLiteral("DATE");
    case SQL_TYPE_TIME:
        return QStringLiteral("TIME");
    case SQL_TIMESTAMP:
        return QStringLiteral("TIMESTAMP");
    case SQL_BOOLEAN:
        return QStringLiteral("BOOLEAN");
    case SQL_BLOB:
        return QStringLiteral("BLOB SUB_TYPE %1").arg(item.SubType);
    default:
        break;
    }
    throw TFbError(
        QStringLiteral("Parameter %1 has a type that cannot be declared").arg(markers.front() + 1));
}

void TFbParamMessage::Rebuild()
{
    FbCall([&](Firebird::ThrowStatusWrapper& status) {
        // The builder starts from the described metadata, and only type, null bit and length are
        // overridden, so the other attributes come from the statement.
        Firebird::IMetadataBuilder* builder = FDescribed->getBuilder(&status);
        try {
            for (unsigned i = 0; i < FWire.size(); ++i) {
                builder->setType(&status, i, FWire[i].Type | FWire[i].NullBit);
                builder->setLength(&status, i, FWire[i].Length);
            }
            Firebird::IMessageMetadata* metadata = builder->getMetadata(&status);
            // The old metadata is released only after the new one exists, so a failed build leaves
            // the previous metadata in place.
            if (FMetadata)
                FMetadata->release();
            FMetadata = metadata;
        } catch (...) {
            builder->release();
            throw;
        }
        builder->release();
        // Offsets are read again because changing one slot's type or length can move every later
        // slot.
        FOffsets.resize(FWire.size());
        FNullOffsets.resize(FWire.size());
        for (unsigned i = 0; i < FWire.size(); ++i) {
            FOffsets[i] = FMetadata->getOffset(&status, i);
            FNullOffsets[i] = FMetadata->getNullOffset(&status, i);
        }
        FBuffer.assign(FMetadata->getMessageLength(&status), 0);
    });
}

void TFbParamMessage::Fill(
    const QList<QVariant>& values, Firebird::IAttachment* attachment, Firebird::ITransaction* transaction)
{
    // Text bytes are converted once here and handed to Write, so the length checked is the length
    // written.
    std::vector<QByteArray> texts(FWire.size());
    bool changed = false;
    for (int i = 0; i < Count(); ++i) {
        const QVariant& value = values.value(i);
        // A NULL leaves the slot's wire type as it is; Write then sets only the null flag.
        if (IsNullValue(value))
            continue;
        const TItem& described = FDescribedItems[static_cast<size_t>(i)];
        TItem& wire = FWire[static_cast<size_t>(i)];
        if (IsText(value) && described.Type != SQL_BLOB) {
            texts[static_cast<size_t>(i)] = TextBytes(value);
            const auto length = static_cast<unsigned>(texts[static_cast<size_t>(i)].size());
            if (length > kMaxVarcharLength)
                throw ConversionError(i, value);
            // A slot grows but never shrinks. After a 50-byte text, a later 10-byte text reuses
            // the 50-byte VARCHAR layout without a rebuild.
            if (wire.Type != SQL_VARYING || wire.Length < length) {
                wire.Type = SQL_VARYING;
                wire.Length = std::max({length, described.Length, 1u});
                changed = true;
            }
        } else {
            // A non-text value returns the slot to its described type and length, with CHAR still
            // sent as VARCHAR.
            const unsigned type = described.Type == SQL_TEXT ? SQL_VARYING : described.Type;
            if (wire.Type != type) {
                wire.Type = type;
                wire.Length = described.Length;
                changed = true;
            }
        }
    }
    if (changed)
        Rebuild();
    // Zeroing clears leftover bytes from the previous values before writing.
    std::fill(FBuffer.begin(), FBuffer.end(), 0);
    for (int i = 0; i < Count(); ++i)
        Write(i, values.value(i), texts[static_cast<size_t>(i)], attachment, transaction);
}

void TFbParamMessage::Write(int index, const QVariant& value, const QByteArray& text,
    Firebird::IAttachment* attachment, Firebird::ITransaction* transaction)
{
    const auto slot = static_cast<size_t>(index);
    // Each slot has a 16-bit null indicator: -1 for NULL, 0 for a value.
    auto* nullFlag = reinterpret_cast<short*>(FBuffer.data() + FNullOffsets[slot]);
    if (IsNullValue(value)) {
        *nullFlag = -1;
        return;
    }
    *nullFlag = 0;
    unsigned char* target = FBuffer.data() + FOffsets[slot];
    const TItem& wire = FWire[slot];
    switch (wire.Type) {
    case SQL_VARYING: {
        // A non-text value in a VARCHAR slot, such as a number for a CHAR marker, is sent as its
        // string form in Windows-1250.
        const QByteArray bytes = IsText(value) ? text : ToCp1250(value.toString());
        if (static_cast<unsigned>(bytes.size()) > wire.Length)
            throw ConversionError(index, value);
        // A VARCHAR is laid out as a 16-bit length followed by that many bytes.
        const auto length = static_cast<unsigned short>(bytes.size());
        std::memcpy(target, &length, sizeof length);
        std::memcpy(target + sizeof length, bytes.constData(), length);
        break;
    }
    case SQL_SHORT:
        WriteInteger<ISC_SHORT>(target, index, value, wire.Scale);
        break;
    case SQL_LONG:
        WriteInteger<ISC_LONG>(target, index, value, wire.Scale);
        break;
    case SQL_INT64:
        WriteInteger<ISC_INT64>(target, index, value, wire.Scale);
        break;
    case SQL_FLOAT: {
        const auto number = static_cast<float>(value.toDouble());
        std::memcpy(target, &number, sizeof number);
        break;
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        const double number = value.toDouble();
        std::memcpy(target, &number, sizeof number);
        break;
    }
    case SQL_TYPE_DATE: {
        // A DATE slot accepts a QDateTime by taking its date; TIME slots likewise take its time.
        const QDate date = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        if (!date.isValid())
            throw ConversionError(index, value);
        const ISC_DATE encoded = EncodeFbDate(date);
        std::memcpy(target, &encoded, sizeof encoded);
        break;
    }
    case SQL_TYPE_TIME: {
        const QTime time = value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime();
        if (!time.isValid())
            throw ConversionError(index, value);
        const ISC_TIME encoded = EncodeFbTime(time);
        std::memcpy(target, &encoded, sizeof encoded);
        break;
    }
    case SQL_TIMESTAMP: {
        // A plain QDate is widened to midnight of that day for a TIMESTAMP slot.
        const QDateTime dateTime = value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0))
                                                                      : value.toDateTime();
        if (!dateTime.isValid())
            throw ConversionError(index, value);
        const ISC_TIMESTAMP encoded = EncodeFbTimestamp(dateTime);
        std::memcpy(target, &encoded, sizeof encoded);
        break;
    }
    case SQL_BOOLEAN: {
        const FB_BOOLEAN flag = value.toBool() ? FB_TRUE : FB_FALSE;
        std::memcpy(target, &flag, sizeof flag);
        break;
    }
    case SQL_BLOB: {
        const QByteArray bytes = value.typeId() == QMetaType::QByteArray ? value.toByteArray() : ToCp1250(value.toString());
        // The blob is written through the attachment and transaction first, and only its id goes
        // into the message, so Fill needs both for blob parameters.
        const ISC_QUAD id = WriteFbBlob(attachment, transaction, bytes);
        std::memcpy(target, &id, sizeof id);
        break;
    }
    default:
        // Any other wire type rejects the value.
        throw ConversionError(index, value);
    }
}
