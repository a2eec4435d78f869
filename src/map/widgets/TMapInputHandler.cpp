/*
 * Turns raw mouse events on the map widget into map actions: presses start a pan, a Ctrl selection
 * or an on-map button press, moves show the pan or selection, releases commit them, and double
 * clicks and the wheel zoom about the pointer. The pan and selection flags, their start points,
 * the pointer and the pressed button live between events, and the map reads them while painting.
 */
#include "map/widgets/TMapInputHandler.h"

#include "map/widgets/TSimpleOsmMap.h"

#include <QMouseEvent>
#include <QWheelEvent>

namespace {
// A drag shorter than this in both directions is a click, not a pan.
constexpr int kPanThreshold = 4;

// Example: a move of (3, -2) is still a click, while (0, 4) or (-5, 1) is a pan.
bool Moved(const QPoint& moved)
{
    return std::abs(moved.x()) >= kPanThreshold || std::abs(moved.y()) >= kPanThreshold;
}
} // namespace

// Parented to the map, so it is deleted with it; the events consumed in eventFilter never reach
// the map's own mouse handlers.
TMapInputHandler::TMapInputHandler(TSimpleOsmMap& map)
    : QObject(&map)
    , FWindow(map)
{
    map.installEventFilter(this);
}

QRect TMapInputHandler::Selection() const
{
    // Normalized so that a drag up or to the left still gives a rectangle of positive size.
    return FSelectArea ? QRect(FSelectAreaFrom, FPointer).normalized() : QRect();
}

bool TMapInputHandler::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &FWindow)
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
    FMapControlType = FWindow.Map().ButtonAt(at);
    if (FMapControlType != mcUnknown)
        return;
    // Ctrl chooses a selection and any other left press a pan; FPointer starts at the press point,
    // so a selection begins empty.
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
    if (FWindow.Map().ButtonAt(at) != mcUnknown) {
        // A fast second click on a button is a second press of it.
        Press(event);
        return;
    }
    // Away from the buttons FMapControlType stays unknown, so the release that follows this double
    // click does nothing.
    FPanMap = false;
    FSelectArea = false;
    FWindow.Map().SetMousePixel(at);
    FWindow.ZoomIn(false);
}

void TMapInputHandler::Move(const QMouseEvent& event)
{
    // Mouse tracking delivers moves without a pressed button, so hovering alone gives the map
    // keyboard focus.
    if (!FWindow.hasFocus())
        FWindow.setFocus(Qt::MouseFocusReason);
    FPointer = event.position().toPoint();
    if (FPanMap) {
        const QPoint moved = FPointer - FPanFrom;
        if (Moved(moved)) {
            FWindow.setCursor(Qt::ClosedHandCursor);
            FWindow.Map().ShowPan(moved);
        }
        return;
    }
    if (!FSelectArea)
        FWindow.Map().SetMousePixel(FPointer);
    FWindow.update();
}

void TMapInputHandler::Release(const QMouseEvent& event)
{
    const QPoint at = event.position().toPoint();
    FPointer = at;
    if (FPanMap) {
        FPanMap = false;
        FWindow.unsetCursor();
        // A release within the threshold of the press pans nothing.
        if (Moved(at - FPanFrom))
            FWindow.Map().PanBy(at - FPanFrom);
        return;
    }
    if (FSelectArea) {
        FSelectArea = false;
        FWindow.ZoomToArea(FSelectAreaFrom.x(), FSelectAreaFrom.y(), at.x(), at.y());
        FWindow.ShowMap();
        return;
    }
    // The button acts only when the release lands on the same button that was pressed; dragging
    // off it cancels the press.
    const TMapControlType pressed = FMapControlType;
    FMapControlType = mcUnknown;
    if (pressed != mcUnknown && FWindow.Map().ButtonAt(at) == pressed)
        FWindow.Map().PressButton(pressed);
}

void TMapInputHandler::Wheel(const QWheelEvent& event)
{
    FWindow.Map().SetMousePixel(event.position().toPoint());
    // A purely horizontal wheel, with a vertical delta of 0, zooms neither way.
    if (event.angleDelta().y() < 0)
        FWindow.ZoomOut(false);
    else if (event.angleDelta().y() > 0)
        FWindow.ZoomIn(false);
}
