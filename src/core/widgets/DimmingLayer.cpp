/*
 * Dims a window under a translucent child widget, and centres panels over controls. The layer
 * watches its parent's resize events to keep covering it, and the caller owns the returned layer.
 */
#include "DimmingLayer.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace {

// Alpha of the black fill, out of 255.
constexpr int kLayerOpacity = 80;

// A child of the window, so it stays exactly over it; it follows resizes.
class TDimmingLayer : public QWidget
{
public:
    explicit TDimmingLayer(QWidget* window)
        : QWidget(window)
    {
        setObjectName(QStringLiteral("dimmingLayer"));
        setGeometry(window->rect());
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // Only the window's own resizes matter here, and every event is still passed on.
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, kLayerOpacity));
    }
};

} // namespace

QWidget* ShowDimmingLayer(QWidget* window)
{
    auto* layer = new TDimmingLayer(window);
    layer->raise();
    layer->show();
    layer->setEnabled(false);
    return layer;
}

void CenterPanel(QWidget* panel, const QWidget* control)
{
    const QPoint centre = control->mapToGlobal(control->rect().center());
    // A top-level panel is placed in screen coordinates and a child panel in its parent's. For
    // example, a 200×100 panel over a control centred at (400, 300) moves to (301, 251), because
    // QRect gives that panel the centre (99, 49).
    const QPoint target = panel->isWindow() ? centre : panel->parentWidget()->mapFromGlobal(centre);
    panel->move(target - panel->rect().center());
}
