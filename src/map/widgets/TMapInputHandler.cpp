#include "map/widgets/TMapInputHandler.h"

#include "map/widgets/TSimpleOsmMap.h"

#include <QMouseEvent>
#include <QWheelEvent>

namespace {
// A drag shorter than this in both directions is a click, not a pan.
constexpr int kPanThreshold = 4;

bool Moved(const QPoint& moved)
{
    return std::abs(moved.x()) >= kPanThreshold || std::abs(moved.y()) >= kPanThreshold;
}
} // namespace

TMapInputHandler::TMapInputHandler(TSimpleOsmMap& map)
    : QObject(&map)
    , FMap(map)
{
    map.installEventFilter(this);
}

QRect TMapInputHandler::Selection() const
{
    return FSelectArea ? QRect(FSelectAreaFrom, FPointer).normalized() : QRect();
}

bool TMapInputHandler::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &FMap)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        Press(static_cast<QMouseEvent&>(*event));
        return true;
    case QEvent::MouseButtonDblClick:
        DoubleClick(static_cast<QMouseEvent&>(*event));
        return true;
    case QEvent::MouseMove:
        Move(static_cast<QMouseEvent&>(*event));
        return true;
    case QEvent::MouseButtonRelease:
        Release(static_cast<QMouseEvent&>(*event));
        return true;
    case QEvent::Wheel:
        Wheel(static_cast<QWheelEvent&>(*event));
        event->accept();
        return true;
    default:
        return false;
    }
}

void TMapInputHandler::Press(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    const QPoint at = event.position().toPoint();
    FMapControlType = FMap.ButtonAt(at);
    if (FMapControlType != mcUnknown)
        return;
    if (event.modifiers() & Qt::ControlModifier) {
        FSelectArea = true;
        FSelectAreaFrom = at;
    } else {
        FPanMap = true;
        FPanFrom = at;
    }
    FPointer = at;
}

void TMapInputHandler::DoubleClick(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    const QPoint at = event.position().toPoint();
    if (FMap.ButtonAt(at) != mcUnknown) {
        // A fast second click on a button is a second press of it.
        Press(event);
        return;
    }
    FPanMap = false;
    FSelectArea = false;
    FMap.SetMousePixel(at);
    FMap.ZoomIn(false);
}

void TMapInputHandler::Move(const QMouseEvent& event)
{
    if (!FMap.hasFocus())
        FMap.setFocus(Qt::MouseFocusReason);
    FPointer = event.position().toPoint();
    if (FPanMap) {
        const QPoint moved = FPointer - FPanFrom;
        if (Moved(moved)) {
            FMap.setCursor(Qt::ClosedHandCursor);
            FMap.ShowPan(moved);
        }
        return;
    }
    if (!FSelectArea)
        FMap.SetMousePixel(FPointer);
    FMap.update();
}

void TMapInputHandler::Release(const QMouseEvent& event)
{
    const QPoint at = event.position().toPoint();
    FPointer = at;
    if (FPanMap) {
        FPanMap = false;
        FMap.unsetCursor();
        if (Moved(at - FPanFrom))
            FMap.PanBy(at - FPanFrom);
        return;
    }
    if (FSelectArea) {
        FSelectArea = false;
        FMap.ZoomToArea(FSelectAreaFrom.x(), FSelectAreaFrom.y(), at.x(), at.y());
        FMap.ShowMap();
        return;
    }
    const TMapControlType pressed = FMapControlType;
    FMapControlType = mcUnknown;
    if (pressed != mcUnknown && FMap.ButtonAt(at) == pressed)
        FMap.PressButton(pressed);
}

void TMapInputHandler::Wheel(const QWheelEvent& event)
{
    FMap.SetMousePixel(event.position().toPoint());
    if (event.angleDelta().y() < 0)
        FMap.ZoomOut(false);
    else if (event.angleDelta().y() > 0)
        FMap.ZoomIn(false);
}
