#include "MapPointAdding.h"

#include "TSimpleOsmMap.h"
#include "TfNalezeneDoMapy.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QScopeGuard>

namespace {
// Events are let through every so many rows: often enough for a responsive
// window, rarely enough not to slow down a long list.
constexpr int kRowsPerEventPass = 200;
} // namespace

int AddPointsToMap(TSimpleOsmMap& map, IMapPointSource& source, const TMapPointStyle& style, QWidget* parent)
{
    TfNalezeneDoMapy progress(parent);
    progress.pbPrubeh->setRange(0, std::max(source.Count(), 1));
    progress.show();
    map.DisableMapObjectsRepaint();
    // A source that fails half-way (a database error) still leaves a map that paints.
    const auto enableRepaint = qScopeGuard([&map] { map.EnableMapObjectsRepaint(); });
    // The picture is read once and shared by every point.
    QImage picture;
    if (!style.ImagePath.isEmpty() && picture.load(style.ImagePath))
        picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const bool usePicture = !picture.isNull();
    int added = 0;
    TMapPointRecord record;
    while (source.Next(record)) {
        const TMapObject* point = usePicture
            ? map.AddMapObject(record.Mac, record.LatDec, record.LonDec, picture, record.Ssid, true, mokGeneral)
            : map.AddMapObject(record.Mac, record.LatDec, record.LonDec, record.Ssid, style.Color, true, style.Size,
                mokGeneral);
        added += point != nullptr;
        progress.pbPrubeh->setValue(std::min(added, progress.pbPrubeh->maximum()));
        if (added % kRowsPerEventPass == 0)
            QCoreApplication::processEvents();
    }
    return added;
}
