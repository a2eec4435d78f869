/*
 * Formats azimuth and coordinate values as the short texts shown in list cells.
 */
#include "CellTexts.h"

#include "core/Coordinates.h"

#include <QLocale>
#include <cstdlib>

QString AzimuthCellText(int azimut)
{
    if (azimut >= 0)
        return QString::number(azimut) + QStringLiteral("° R");
    // Values below -1000 mean no azimuth. For example, -30 gives "30°" and 0 gives "0° R".
    if (azimut < -1000)
        return QStringLiteral("?");
    return QString::number(std::abs(azimut)) + QStringLiteral("°");
}

QString CoordinateCellText(QChar letter, double magnitude, bool decimal)
{
    // The letter '?' marks an unknown hemisphere, and the magnitude is then ignored.
    if (letter == '?')
        return QStringLiteral("?");
    if (decimal)
        return QString(letter) + ' ' + QLocale::system().toString(magnitude, 'f', 6);
    return QString(letter) + DegreesToDmsText(magnitude);
}
