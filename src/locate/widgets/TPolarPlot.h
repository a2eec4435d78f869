#pragma once

#include "locate/TRotatorSweep.h"

#include <QWidget>
#include <optional>
#include <vector>

// Level against azimuth on a polar chart (north up, -100 dBm at the centre,
// -30 dBm at the rim), with the best bearing drawn as a red ray.
class TPolarPlot : public QWidget
{
    Q_OBJECT

public:
    explicit TPolarPlot(QWidget* parent = nullptr);

    void SetPoints(const std::vector<TSweepPoint>& points, const std::optional<TSweepPoint>& best);
    QSize sizeHint() const override { return { 320, 320 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<TSweepPoint> FPoints;
    std::optional<TSweepPoint> FBest;
};
