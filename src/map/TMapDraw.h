#pragma once

#include "map/MapObject.h"
#include "map/ObjectFileEntry.h"

#include <QString>
#include <QStringList>

// A drawing: a line (an azimuth ray), a circle or a rectangle, kept in a .drw
// file of its own in the folder "draw".
class TMapDraw : public TObjectFileEntry<TMapDraw, 13>
{
public:
    bool Zobrazovat = true;
    QString Nazev;
    QString Popis;
    double Lat = -9999999;
    double Lon = -9999999;
    TMapObjectDrawKind Druh = modkUnknown;
    QString Barva = QStringLiteral("FF0000");
    // A line's screen angle: 0 = east, clockwise.
    double Angle = 0;
    // Zoom at which circle and rectangle sizes hold.
    int Zoom = 0;
    int Radius = 0;
    int Width = 0;
    int Height = 0;
    int LineWidth = 2;

    TMapDraw() = default;
    TMapDraw(bool zobrazovat, int lineWidth, int height, int width, int radius, int zoom, double angle,
        const QString& barva, TMapObjectDrawKind druh, const QString& lon, const QString& lat, const QString& popis,
        const QString& nazev);

    void Clear();
    bool IsValid() const;

    // Thirteen lines; see TPoi::ReadLines.
    bool ReadLines(const QStringList& lines);
    QStringList Lines() const;
};

// Screen angle of a compass azimuth and back: angle = azimuth - 90 (+ 360
// when negative); azimuth = angle + 90 (- 360 above 360).
double AzimuthToScreenAngle(double azimuth);
double ScreenAngleToAzimuth(double angle);
