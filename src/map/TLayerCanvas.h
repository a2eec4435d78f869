#pragma once

#include <QImage>
#include <QSize>

// The view-sized image a layer paints on. Clearing a full-HD image costs
// more than most layers' painting, and most repaints of an unused layer
// paint nothing: an image that nothing was painted on since its last
// clearing is not cleared again.
class TLayerCanvas
{
public:
    // The image sized to the view and transparent.
    void Clear(const QSize& size);
    // The image to paint on after Clear.
    QImage& PaintedOn()
    {
        FBlank = false;
        return FImage;
    }
    const QImage& Image() const { return FImage; }

private:
    QImage FImage;
    bool FBlank = false;
};
