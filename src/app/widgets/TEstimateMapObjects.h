#pragma once

#include "locate/IEstimateMap.h"

#include <functional>

class TSimpleOsmMap;

// Estimates on the map: the point labelled by the device, the ellipse, the
// bearing lines and the arrow towards a transmitter ahead of the drive as
// line drawings, all named by a prefix of the MAC so that the next estimate
// of the device replaces them.
class TEstimateMapObjects : public IEstimateMap
{
public:
    explicit TEstimateMapObjects(TSimpleOsmMap& map);

    // Brings the map's page to the front.
    void SetMapShower(std::function<void()> shower) { FShowMap = std::move(shower); }

    void ShowEstimate(const QString& mac, const QString& caption, const TEstimateShapes& shapes) override;

private:
    void DeleteObjectsOf(const QString& prefix);
    void AddStrokes(
        const QString& name, const std::vector<TMapStroke>& strokes, const QColor& color, int width);

    TSimpleOsmMap& FMap;
    std::function<void()> FShowMap;
};
