/*
 * Reallocates the image only on a change of size, and skips the fill while nothing has been
 * painted since the last one.
 */
#include "map/TLayerCanvas.h"

void TLayerCanvas::Clear(const QSize& size)
{
    if (FImage.size() != size) {
        FImage = QImage(size, QImage::Format_ARGB32_Premultiplied);
        // A new image has undefined pixels, so it must be filled.
        FBlank = false;
    }
    if (!FBlank)
        FImage.fill(Qt::transparent);
    FBlank = true;
}
