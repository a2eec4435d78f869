/*
 * Streams a GeoJSON FeatureCollection as text. Begin opens the collection. Each Point or Polygon
 * call builds one geometry and passes it to Feature, which adds the properties and the separator.
 * End closes the array and the object. The only state kept between calls is FFirst, which decides
 * whether ",\n" goes before a feature, so the calls must come as Begin, then the features, then
 * End. Every piece goes through Write, which encodes the text as UTF-8 and throws on a short
 * write.
 */
#include "exchange/GeoJsonWriter.h"

#include "exchange/ExportTypes.h"

#include <QIODevice>
#include <algorithm>

namespace {

QString Number(double value)
{
    // Fifteen significant digits keep stored coordinates as they are without the noise of a full
    // double. For very small values 'g' may switch to exponent form such as "1e-05", which is
    // still a valid JSON number.
    return QString::number(value, 'g', 15);
}

QString Coordinates(const TGeoPosition& position)
{
    return u'[' + Number(position.Lon) + u',' + Number(position.Lat) + u']';
}

QString JsonValue(const QVariant& value)
{
    // A null QVariant becomes the JSON literal null, not the quoted text "null".
    if (value.isNull())
        return QStringLiteral("null");
    // Only Int and LongLong are written as bare integers. Other numeric types, such as UInt or
    // Float, fall to the default and are written as quoted strings.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        return Number(value.toDouble());
    default:
        return JsonString(value.toString());
    }
}

} // namespace

QString JsonString(const QString& text)
{
    // This is the fast path: a text without a control character, quote or backslash needs no
    // escaping and is only wrapped in quotes.
    const bool plain = std::none_of(text.begin(), text.end(),
        [](QChar c) { return c.unicode() < 0x20 || c == u'"' || c == u'\\'; });
    if (plain)
        return u'"' + text + u'"';
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            quoted += QStringLiteral("\\\"");
            break;
        case u'\\':
            quoted += QStringLiteral("\\\\");
            break;
        case u'\n':
            quoted += QStringLiteral("\\n");
            break;
        case u'\r':
            quoted += QStringLiteral("\\r");
            break;
        case u'\t':
            quoted += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
            else
                quoted += c;
        }
    }
    quoted += u'"';
    return quoted;
}

TGeoJsonWriter::TGeoJsonWriter(QIODevice& out)
    : FOut(out)
{
}

void TGeoJsonWriter::Begin()
{
    Write(QStringLiteral("{\"type\":\"FeatureCollection\",\"features\":[\n"));
}

void TGeoJsonWriter::Point(const std::optional<TGeoPosition>& position, const TGeoProperties& properties)
{
    Feature(position ? QStringLiteral("{\"type\":\"Point\",\"coordinates\":") + Coordinates(*position) + u'}'
                     : QStringLiteral("null"),
        properties);
}

void TGeoJsonWriter::Polygon(const QList<TGeoPosition>& outline, const TGeoProperties& properties)
{
    QStringList ring;
    for (const TGeoPosition& position : outline)
        ring << Coordinates(position);
    // Repeating the first position closes the ring. An empty outline writes "coordinates":[[]].
    if (!outline.isEmpty())
        ring << Coordinates(outline.constFirst());
    Feature(
        QStringLiteral("{\"type\":\"Polygon\",\"coordinates\":[[") + ring.join(u',') + QStringLiteral("]]}"),
        properties);
}

void TGeoJsonWriter::End()
{
    Write(QStringLiteral("\n]}\n"));
}

void TGeoJsonWriter::Feature(const QString& geometry, const TGeoProperties& properties)
{
    QStringList members;
    for (const auto& [name, value] : properties)
        members << JsonString(name) + u':' + JsonValue(value);
    // The separator goes before every feature except the first, so no trailing comma is left
    // before End's "]".
    Write((FFirst ? QString() : QStringLiteral(",\n")) + QStringLiteral("{\"type\":\"Feature\",\"geometry\":")
        + geometry + QStringLiteral(",\"properties\":{") + members.join(u',') + QStringLiteral("}}"));
    // FFirst is cleared only after Write succeeds. If the write throws, the flag still shows that
    // nothing was written.
    FFirst = false;
}

void TGeoJsonWriter::Write(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // A partial write, or -1, throws with the device's error text and ends the export.
    if (FOut.write(bytes) != bytes.size())
        throw TExportError(FOut.errorString().toStdString());
}
