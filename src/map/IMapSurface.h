#pragma once

#include <QColor>
#include <QSize>

// What the map draws on, as the map sees it: its size, the colour behind
// the tiles, and the request to show the map again after a change. The map
// window is one; a test or a benchmark may be another.
class IMapSurface
{
public:
    virtual QSize SurfaceSize() const = 0;
    virtual QColor SurfaceBackground() const = 0;
    virtual void SurfaceChanged() = 0;

protected:
    ~IMapSurface() = default;
};
