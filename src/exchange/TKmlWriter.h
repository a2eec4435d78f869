#pragma once

#include "exchange/KmlStyles.h"

#include <QChar>
#include <QString>

class QIODevice;

// A point placemark: name, description, the style it uses ("map_60") and the
// position as stored (magnitude and hemisphere letter).
struct TKmlPlacemark
{
    QString Name;
    QString Description;
    QString Style;
    double Long = 0;
    QChar LongChar;
    double Lat = 0;
    QChar LatChar;
};

// A KML 2.2 document written line by line (UTF-8, CR LF): Begin writes the
// frame and the eleven level styles, Placemark one point, End closes the
// document. Every text is escaped for XML, so any SSID or name gives a
// well-formed file. Other elements go through WriteLine with XmlText.
// A failed write throws TExportError.
class TKmlWriter
{
public:
    TKmlWriter(QIODevice& out, const TKmlStyleSettings& styles);

    void Begin(const QString& documentName);
    void Placemark(const TKmlPlacemark& placemark);
    void End();
    void WriteLine(const QString& line);

private:
    void StyleGroup(int level, const QString& color);

    QIODevice& FOut;
    TKmlStyleSettings FStyles;
};

// The text as XML character data or attribute value: "&", "<", ">", '"' and
// "'" as entities, characters that XML 1.0 does not allow left out.
QString XmlText(const QString& text);

// "lon,lat,0" with six decimals and "."; a longitude is negative unless its
// letter is "E", a latitude unless its letter is "N".
QString KmlCoordinates(double lon, QChar lonChar, double lat, QChar latChar);
