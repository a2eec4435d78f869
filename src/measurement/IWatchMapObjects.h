#pragma once

#include <QColor>
#include <QString>

// How a watch-list point is drawn: a picture when ImagePath names a file,
// otherwise a dot of the colour and size.
struct TMapPointLook
{
    QString ImagePath;
    QColor Color;
    int Size = 10;
};

// The map objects of the watch list: general points named and labelled by a
// MAC. Names are compared without regard to letter case. The map implements
// this; failures of a visibility change are reported by a false result.
class IWatchMapObjects
{
public:
    virtual ~IWatchMapObjects() = default;

    // Repainting is suspended between the two (nested).
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;

    virtual void AddPoint(const QString& name, double latitude, double longitude, const TMapPointLook& look) = 0;
    virtual bool Exists(const QString& name) const = 0;
    virtual bool IsVisible(const QString& name) const = 0;
    virtual bool SetVisible(const QString& name, bool visible) = 0;
    virtual void Delete(const QString& name) = 0;
    // Removes every general point.
    virtual void ClearGeneralObjects() = 0;
};
