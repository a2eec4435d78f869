#pragma once

#include <QColor>
#include <QString>

// One device row to show on the map: named by its MAC, labelled by its SSID,
// at a signed position (undefined, kNoCoordinate or the like, when the row
// has no hemisphere letter: such a point is listed but not drawn).
struct TMapPointRecord
{
    QString Mac;
    QString Ssid;
    double LatDec = 0;
    double LonDec = 0;
    int Level = 0;
    int Freq = -1;
};

// Rows to put on the map, such as all results of a database search, paged
// or not. Count is the number of rows Next will give (the progress maximum),
// taken from the rows themselves, never from a text on the screen.
class IMapPointSource
{
public:
    virtual ~IMapPointSource() = default;
    virtual int Count() const = 0;
    // The next row; false after the last.
    virtual bool Next(TMapPointRecord& record) = 0;
};

// How added points look: a picture when ImagePath is not empty, otherwise a
// dot of the colour and radius.
struct TMapPointStyle
{
    QString ImagePath;
    QColor Color;
    int Size = 10;
};
