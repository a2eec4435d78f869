#pragma once

#include "map/ObjectFileEntry.h"

#include <QString>
#include <QStringList>

// A favourite point: a named place shown with a coloured dot or a picture,
// kept in a .poi file of its own in the folder "poi".
class TPoi : public TObjectFileEntry<TPoi, 9>
{
public:
    // Picture file, relative to the program folder.
    QString ObrazekCesta;
    bool ObrazekZeSouboru = false;
    int BodVelikost = 4;
    // Six hex digits, red-green-blue.
    QString BodBarva = QStringLiteral("0000FF");
    double Lat = -9999999;
    double Lon = -9999999;
    QString Nazev;
    QString Popis;
    bool Zobrazovat = true;

    TPoi() = default;
    // Coordinates as lettered texts (N50,08 / E14.42).
    TPoi(const QString& obrazekCesta, bool obrazekZeSouboru, int bodVelikost, const QString& bodBarva,
        const QString& lat, const QString& lon, const QString& nazev, const QString& popis, bool zobrazovat);

    // The picture file's full path: under the program folder unless the
    // file keeps an absolute one; empty without a picture.
    QString PicturePath() const;

    void Clear();
    // A valid position and a name that is not blank.
    bool IsValid() const;

    // Nine lines: fewer leave the point cleared (false). Coordinates that
    // do not convert leave it cleared too and report it in CoordinatesBad.
    bool ReadLines(const QStringList& lines);
    QStringList Lines() const;
};
