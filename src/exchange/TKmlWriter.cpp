/*
 * Writes a KML document as UTF-8 text onto a QIODevice the caller has already opened, one CR LF
 * terminated line per element. Callers call Begin once, then any number of Placemark calls, then
 * End. Begin writes the XML declaration, the kml root, the document name and one style group per
 * configured color, and End closes the elements Begin left open. Every line passes through
 * WriteLine, which throws on a short write, and every free text passes through XmlText.
 */
#include "exchange/TKmlWriter.h"

#include "core/TextFormat.h"
#include "exchange/ExportTypes.h"

#include <QIODevice>

namespace {

const QString kIcon = QStringLiteral("http://maps.google.com/mapfiles/kml/shapes/shaded_dot.png");

// Code points of the XML 1.0 Char production: tab, LF, CR and everything from space upward except
// the surrogate block, U+FFFE and U+FFFF. A single other character would make the file
// unparseable.
bool AllowedInXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// The sign comes from the hemisphere flag, not from the value. A comma from the formatter becomes
// a dot because KML needs a dot in every locale, so 14.4 with negative true gives "-14.400000".
QString Coordinate(double magnitude, bool negative)
{
    return (negative ? QStringLiteral("-") : QString())
        + FormatText(QStringLiteral("%3.6f"), { magnitude }).replace(u',', u'.');
}

} // namespace

// FStyles is a copy, so the settings object need not outlive the writer.
TKmlWriter::TKmlWriter(QIODevice& out, const TKmlStyleSettings& styles)
    : FOut(out)
    , FStyles(styles)
{
}

void TKmlWriter::WriteLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + "\r\n";
    // A partial write fails just like -1, so no truncated line goes unnoticed.
    if (FOut.write(bytes) != bytes.size())
        throw TExportError(("cannot write " + FOut.errorString()).toStdString());
}

void TKmlWriter::Begin(const QString& documentName)
{
    WriteLine(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    WriteLine(QStringLiteral("<kml xmlns=\"http://www.opengis.net/kml/2.2\" xmlns:gx=\"http://www.google.com/kml/ext/2.2\" "
                             "xmlns:kml=\"http://www.opengis.net/kml/2.2\" xmlns:atom=\"http://www.w3.org/2005/Atom\">"));
    WriteLine(QStringLiteral("<Document>"));
    WriteLine(QStringLiteral("<name>") + XmlText(documentName) + QStringLiteral("</name>"));
    // Color i belongs to level 100 - 10 i, so levels run 100, 90, 80 and downward. A placemark's
    // "map_<level>" style must name one of the levels written here.
    for (int i = 0; i < TKmlStyleSettings::kStyleCount; ++i)
        StyleGroup(100 - i * 10, FStyles.Colors[static_cast<size_t>(i)]);
}

void TKmlWriter::StyleGroup(int level, const QString& color)
{
    const QString n = QString::number(level);
    const QString kmlColor = QStringLiteral("<color>") + XmlText(KmlColor(color)) + QStringLiteral("</color>");
    const auto style = [&](const QString& id, const QString& iconScale, const QString& labelScale) {
        for (const QString& line : { QStringLiteral("<Style id=\"%1\">").arg(id), QStringLiteral("<IconStyle>"), kmlColor,
                 QStringLiteral("<scale>%1</scale>").arg(XmlText(iconScale)),
                 QStringLiteral("<Icon><href>%1</href></Icon>").arg(kIcon), QStringLiteral("</IconStyle>"),
                 QStringLiteral("<LabelStyle>"), kmlColor, QStringLiteral("<scale>%1</scale>").arg(XmlText(labelScale)),
                 QStringLiteral("</LabelStyle>"), QStringLiteral("<ListStyle></ListStyle>"), QStringLiteral("</Style>") })
            WriteLine(line);
    };
    style(QStringLiteral("icon_normal_") + n, FStyles.IconScale, FStyles.LabelScale);
    style(QStringLiteral("icon_high_") + n, FStyles.IconScaleHigh, FStyles.LabelScaleHigh);
    // The StyleMap switches from the normal style to the high style on highlight.
    for (const QString& line : { QStringLiteral("<StyleMap id=\"map_%1\">").arg(n), QStringLiteral("<Pair>"),
             QStringLiteral("<key>normal</key>"), QStringLiteral("<styleUrl>#icon_normal_%1</styleUrl>").arg(n),
             QStringLiteral("</Pair>"), QStringLiteral("<Pair>"), QStringLiteral("<key>highlight</key>"),
             QStringLiteral("<styleUrl>#icon_high_%1</styleUrl>").arg(n), QStringLiteral("</Pair>"),
             QStringLiteral("</StyleMap>") })
        WriteLine(line);
}

void TKmlWriter::Placemark(const TKmlPlacemark& placemark)
{
    for (const QString& line : { QStringLiteral("<Placemark>"),
             QStringLiteral("<name>") + XmlText(placemark.Name) + QStringLiteral("</name>"),
             QStringLiteral("<description>") + XmlText(placemark.Description) + QStringLiteral("</description>"),
             QStringLiteral("<styleUrl>#") + XmlText(placemark.Style) + QStringLiteral("</styleUrl>"),
             QStringLiteral("<Point>"),
             QStringLiteral("<coordinates>")
                 + KmlCoordinates(placemark.Long, placemark.LongChar, placemark.Lat, placemark.LatChar)
                 + QStringLiteral("</coordinates>"),
             QStringLiteral("</Point>"), QStringLiteral("</Placemark>") })
        WriteLine(line);
}

void TKmlWriter::End()
{
    WriteLine(QStringLiteral("</Document>"));
    WriteLine(QStringLiteral("</kml>"));
}

QString XmlText(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    // Works on code points, so a character outside the basic plane is tested and kept whole rather
    // than as two surrogate halves.
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        case U'&':
            escaped += QStringLiteral("&amp;");
            break;
        case U'<':
            escaped += QStringLiteral("&lt;");
            break;
        case U'>':
            escaped += QStringLiteral("&gt;");
            break;
        case U'"':
            escaped += QStringLiteral("&quot;");
            break;
        case U'\'':
            escaped += QStringLiteral("&apos;");
            break;
        default:
            // Disallowed characters vanish without replacement: "a\x01b" becomes "ab".
            if (AllowedInXml(c))
                escaped += QString::fromUcs4(&c, 1);
        }
    }
    return escaped;
}

QString KmlCoordinates(double lon, QChar lonChar, double lat, QChar latChar)
{
    // 14.4 'E' and 50.1 'S' give "14.400000,-50.100000,0". Any letter other than E or N, a null
    // QChar included, makes the value negative.
    return Coordinate(lon, lonChar != u'E') + u',' + Coordinate(lat, latChar != u'N') + QStringLiteral(",0");
}
