#pragma once

#include "map/TMapControlsLayer.h"

#include <QObject>
#include <QPoint>
#include <QRect>

class QMouseEvent;
class QWheelEvent;
class TSimpleOsmMap;

// The map's mouse, as the map's event filter: pan by dragging, an area
// selection by Ctrl + drag, zoom by double click and wheel about the
// pointer, and the on-map buttons, which act on release over the button
// pressed. The map asks it what a drag in progress shows.
class TMapInputHandler : public QObject
{
public:
    // Installs itself on the map.
    explicit TMapInputHandler(TSimpleOsmMap& map);

    bool Panning() const { return FPanMap; }
    // The rectangle of a selection in progress; null without one.
    QRect Selection() const;
    QPoint Pointer() const { return FPointer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Press(const QMouseEvent& event);
    void DoubleClick(const QMouseEvent& event);
    void Move(const QMouseEvent& event);
    void Release(const QMouseEvent& event);
    void Wheel(const QWheelEvent& event);

    TSimpleOsmMap& FWindow;
    bool FPanMap = false;
    bool FSelectArea = false;
    QPoint FPanFrom;
    QPoint FSelectAreaFrom;
    QPoint FPointer;
    TMapControlType FMapControlType = mcUnknown;
};
