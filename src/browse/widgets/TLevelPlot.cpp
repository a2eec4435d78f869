/*
 * Builds a chart with three point-marked line series that share one time axis: level and SNR on a
 * left dB axis, and distance in metres on a right axis. ShowSamples keeps the samples and uses
 * each sample's time, in milliseconds since the epoch, as its x value. It hides the SNR series,
 * and the distance series with its axis, whenever they get no points. Only the level series
 * reports hovering, and Hovered turns the pointer position into the index of the nearest level
 * point.
 */
#include "browse/widgets/TLevelPlot.h"

#include "core/Translation.h"
#include "core/Geodesy.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

QLineSeries* NewSeries(const char* name, const char* text, QChart* chart)
{
    auto* series = new QLineSeries(chart);
    series->setObjectName(QString::fromLatin1(name));
    series->setName(TrText(QString::fromUtf8(text)));
    series->setPointsVisible(true);
    chart->addSeries(series);
    return series;
}

// The axis over the values, rounded out to readable steps by the axis itself.
void FitAxis(QValueAxis* axis, const QList<QPointF>& points)
{
    // minmax_element on an empty list returns end iterators, so an empty series leaves the axis as
    // it was.
    if (points.isEmpty())
        return;
    const auto [low, high] = std::minmax_element(
        points.begin(), points.end(), [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    // One unit of margin on each side also gives a flat series a span. For example, a single -70
    // dBm point gives -71 to -69 before the axis rounds the range.
    axis->setRange(low->y() - 1, high->y() + 1);
    axis->applyNiceNumbers();
}

} // namespace

// The axes are created without a parent; addAxis below hands each of them to the chart.
TLevelPlot::TLevelPlot(QWidget* parent)
    : QChartView(parent)
    , FTimeAxis(new QDateTimeAxis)
    , FDbAxis(new QValueAxis)
    , FDistanceAxis(new QValueAxis)
{
    setObjectName(QStringLiteral("chrPrubehUrovne"));
    setRenderHint(QPainter::Antialiasing);
    QChart* plot = chart();
    plot->setTitle(TrText(QString::fromUtf8("Průběh úrovně")));
    FLevel = NewSeries("serUroven", "Úroveň (dBm)", plot);
    FSnr = NewSeries("serSnr", "SNR (dB)", plot);
    FDistance = NewSeries("serVzdalenost", "Vzdálenost od odhadu (m)", plot);
    FTimeAxis->setFormat(QStringLiteral("HH:mm:ss"));
    FTimeAxis->setTitleText(TrText(QString::fromUtf8("Čas")));
    FDbAxis->setTitleText(QStringLiteral("dBm / dB"));
    FDbAxis->setLabelFormat(QStringLiteral("%d"));
    FDistanceAxis->setTitleText(TrText(QString::fromUtf8("m")));
    FDistanceAxis->setLabelFormat(QStringLiteral("%d"));
    plot->addAxis(FTimeAxis, Qt::AlignBottom);
    plot->addAxis(FDbAxis, Qt::AlignLeft);
    plot->addAxis(FDistanceAxis, Qt::AlignRight);
    for (QLineSeries* series : { FLevel, FSnr, FDistance })
        series->attachAxis(FTimeAxis);
    FLevel->attachAxis(FDbAxis);
    FSnr->attachAxis(FDbAxis);
    FDistance->attachAxis(FDistanceAxis);
    connect(FLevel, &QLineSeries::hovered, this, &TLevelPlot::Hovered);
    // Starts empty: SNR and distance are hidden, and the axis ranges stay untouched.
    ShowSamples({}, std::nullopt);
}

void TLevelPlot::ShowSamples(std::vector<TLevelSample> samples, std::optional<TPlace> estimate)
{
    FSamples = std::move(samples);
    QList<QPointF> level, snr, distance;
    for (const TLevelSample& sample : FSamples) {
        const double at = double(sample.Time.toMSecsSinceEpoch());
        // There is one level point per sample, in FSamples order, so an index into the level
        // series is also an index into Samples().
        level << QPointF(at, sample.Level);
        if (sample.Snr)
            snr << QPointF(at, *sample.Snr);
        if (estimate && sample.Lat && sample.Lon)
            distance << QPointF(at, DistanceMeters(*sample.Lat, *sample.Lon, estimate->Lat, estimate->Lon));
    }
    FLevel->replace(level);
    FSnr->replace(snr);
    FDistance->replace(distance);
    FSnr->setVisible(!snr.isEmpty());
    FDistance->setVisible(!distance.isEmpty());
    FDistanceAxis->setVisible(!distance.isEmpty());
    if (!FSamples.empty()) {
        // The samples need not be in time order. For example, 10:00:00 and 10:00:30 give a range
        // of 09:59:59 to 10:00:30, and a lone 10:00:00 gives 09:59:59 to 10:00:01.
        const auto [first, last] = std::minmax_element(FSamples.begin(), FSamples.end(),
            [](const TLevelSample& a, const TLevelSample& b) { return a.Time < b.Time; });
        // A single moment still needs a span to be drawn on.
        FTimeAxis->setRange(first->Time.addSecs(-1), std::max(last->Time, first->Time.addSecs(1)));
    }
    // Level and SNR share the left axis, so it is fitted to both sets of points together.
    FitAxis(FDbAxis, level + snr);
    FitAxis(FDistanceAxis, distance);
}

void TLevelPlot::Hovered(const QPointF& point, bool entered)
{
    if (!entered || FSamples.empty()) {
        emit SampleHovered(-1);
        return;
    }
    // The nearest sample in time: the pointer may rest on the line between two.
    const QList<QPointF> points = FLevel->points();
    const auto nearest
        = std::min_element(points.begin(), points.end(), [&](const QPointF& a, const QPointF& b) {
              // Only the time distance counts; the level value of the pointer is ignored.
              return std::abs(a.x() - point.x()) < std::abs(b.x() - point.x());
          });
    // This index matches Samples() because the level series holds one point per sample.
    emit SampleHovered(int(nearest - points.begin()));
}
