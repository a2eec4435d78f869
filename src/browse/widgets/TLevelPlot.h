#pragma once

#include "browse/LevelHistory.h"

#include <QChartView>
#include <optional>
#include <vector>

class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

// "Průběh úrovně": the level of a device row's observations against time,
// the signal-to-noise ratio beside it where the radio gave one, and, when a
// position estimate exists, the car's distance from it on an axis of its own.
// Pointing at a level point names the observation (SampleHovered).
class TLevelPlot : public QChartView
{
    Q_OBJECT

public:
    explicit TLevelPlot(QWidget* parent = nullptr);

    // The estimate's position in signed degrees, when there is one.
    struct TPlace
    {
        double Lat = 0;
        double Lon = 0;
    };
    void ShowSamples(std::vector<TLevelSample> samples, std::optional<TPlace> estimate);
    const std::vector<TLevelSample>& Samples() const { return FSamples; }

    QLineSeries* LevelSeries() const { return FLevel; }
    QLineSeries* SnrSeries() const { return FSnr; }
    QLineSeries* DistanceSeries() const { return FDistance; }

signals:
    // The index of the sample pointed at; -1 when the pointer leaves it.
    void SampleHovered(int index);

private:
    void Hovered(const QPointF& point, bool entered);

    std::vector<TLevelSample> FSamples;
    QLineSeries* FLevel;
    QLineSeries* FSnr;
    QLineSeries* FDistance;
    QDateTimeAxis* FTimeAxis;
    QValueAxis* FDbAxis;
    QValueAxis* FDistanceAxis;
};
