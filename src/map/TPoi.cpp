/*
 * Holds a favourite point and converts it to and from the nine text lines of its file entry;
 * ReadLines and Lines use the same line order, with defaults standing in for values that do not
 * read.
 */
#include "TPoi.h"

#include "core/Coordinates.h"
#include "core/ProgramFolder.h"
#include "core/ValueText.h"
#include "core/Geodesy.h"
#include "map/MapObjectFile.h"

#include <QDir>

TPoi::TPoi(const QString& obrazekCesta, bool obrazekZeSouboru, int bodVelikost, const QString& bodBarva,
    const QString& lat, const QString& lon, const QString& nazev, const QString& popis, bool zobrazovat)
    : ObrazekCesta(obrazekCesta)
    , ObrazekZeSouboru(obrazekZeSouboru)
    , BodVelikost(bodVelikost)
    , BodBarva(bodBarva)
    , Lat(ParseLetteredCoordinate(lat))
    , Lon(ParseLetteredCoordinate(lon))
    , Nazev(nazev)
    , Popis(popis)
    , Zobrazovat(zobrazovat)
{
}

QString TPoi::PicturePath() const
{
    if (ObrazekCesta.isEmpty())
        return {};
    return QDir::isAbsolutePath(ObrazekCesta) ? ObrazekCesta : ProgramPath(ObrazekCesta);
}

void TPoi::Clear()
{
    *this = TPoi();
}

bool TPoi::IsValid() const
{
    return IsValidLonDec(Lon) && IsValidLatDec(Lat) && !Nazev.trimmed().isEmpty();
}

bool TPoi::ReadLines(const QStringList& lines)
{
    Clear();
    // Clearing first means a list that is too short leaves every field at its default.
    if (lines.size() < kValueLines)
        return false;
    ObrazekCesta = lines[0];
    ObrazekZeSouboru = lines[1] == QStringLiteral("1");
    // A size that is not a whole number becomes 4; a colour that does not read becomes blue, and
    // one that does is rewritten in the six-digit form.
    BodVelikost = IntegerOr(lines[2], 4);
    BodBarva = ColorToHexText(HexTextToColor(lines[3], QColor(0, 0, 255)));
    const double lat = ParseDecimalText(lines[4], kNoCoordinate);
    const double lon = ParseDecimalText(lines[5], kNoCoordinate);
    Nazev = lines[6];
    Popis = lines[7];
    Zobrazovat = lines[8] == QStringLiteral("1");
    // The parsed coordinates go to TakePosition, and its result is the return value.
    return TakePosition(lat, lon);
}

QStringList TPoi::Lines() const
{
    return { ObrazekCesta, BoolToText(ObrazekZeSouboru), QString::number(BodVelikost),
        ColorToHexText(HexTextToColor(BodBarva, QColor(0, 0, 255))), DecimalCommaText(Lat), DecimalCommaText(Lon),
        Nazev, Popis, BoolToText(Zobrazovat) };
}
