/*
 * Moves and resizes a window to stored bounds, where -1 keeps the current value, and reads bounds
 * back in the same order.
 */
#include "WindowBounds.h"

#include <QWidget>

namespace {

// Lets each stored coordinate or size fall back to the window's own value on its own.
constexpr int kKeepBound = -1;

int BoundOr(int stored, int designed)
{
    return stored == kKeepBound ? designed : stored;
}

} // namespace

void ApplyWindowBounds(QWidget& window, const TWindowBounds& bounds)
{
    window.move(BoundOr(bounds.Left, window.x()), BoundOr(bounds.Top, window.y()));
    window.resize(BoundOr(bounds.Width, window.width()), BoundOr(bounds.Height, window.height()));
}

TWindowBounds WindowBoundsOf(const QWidget& window)
{
    return { window.x(), window.y(), window.width(), window.height() };
}
