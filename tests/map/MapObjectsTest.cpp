/*
 * Tests the map-object layer: colour helpers, merging of close point markers, line geometry and
 * clipping, construction defaults, the object list's lookups, pixel placement at every zoom, the
 * transparent layer canvas, and what TMapObjectLayers paints. The merge tests set the grid-based
 * MergeClosePoints against LiteralMergeClosePoints, the pairwise reference, on hand-made and
 * random inputs, and require identical groups, member order and colours. The layer tests share a
 * 200 by 200 view at zoom 12, place objects by pixel through LonAt and LatAt, and count painted
 * pixels in small rectangles of the layer images.
 */
#include "LiteralPointMerge.h"
#include "map/MapColors.h"
#include "map/MapObject.h"
#include "map/MapObjectGeometry.h"
#include "map/PointMerge.h"
#include "map/TLayerCanvas.h"
#include "map/TMapObjectLayers.h"
#include "map/TMapObjectList.h"

#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Keeps only each group's member indices, so groups can be compared apart from their colours.
std::vector<std::vector<int>> MembersOf(const std::vector<TMergedGroup>& groups)
{
    std::vector<std::vector<int>> members;
    for (const TMergedGroup& group : groups)
        members.push_back(group.Members);
    return members;
}

TEST(MapColors, LightenAndBlend)
{
    // With 40, each channel moves 60% of the way to 255: 0 becomes 153 and 100 becomes 193.
    EXPECT_EQ(LightenColor(QColor(0, 100, 255), 40), QColor(153, 193, 255));
    // Red then blue merge into 126 red, 128 blue.
    EXPECT_EQ(BlendColors(kRed, kBlue, 50), QColor(126, 0, 128));
    // Blending a colour with itself leaves it unchanged.
    EXPECT_EQ(BlendColors(kBlue, kBlue, 50), kBlue);
}

TEST(PointMerge, GapsChainsAndColours)
{
    struct TCase
    {
        const char* What;
        std::vector<TMergePoint> Points;
        std::vector<std::vector<int>> Groups;
    };
    // Radius 10 gives half 5: gap = distance - 5 - 5 - 6.
    const std::vector<TCase> cases {
        { "16 px apart: gap 0, merged", { { { 0, 0 }, 5, kRed }, { { 16, 0 }, 5, kRed } }, { { 0, 1 } } },
        { "17 px apart: apart", { { { 0, 0 }, 5, kRed }, { { 17, 0 }, 5, kRed } }, { { 0 }, { 1 } } },
        { "diagonal truncated to 16", { { { 0, 0 }, 5, kRed }, { { 11, 12 }, 5, kRed } }, { { 0, 1 } } },
        { "A-B and B-C close, A-C far: C stays single",
            { { { 0, 0 }, 5, kRed }, { { 16, 0 }, 5, kRed }, { { 32, 0 }, 5, kRed } }, { { 0, 1 }, { 2 } } },
        { "a later point takes what the first left",
            { { { 0, 0 }, 5, kRed }, { { 40, 0 }, 5, kRed }, { { 10, 0 }, 5, kRed }, { { 52, 0 }, 5, kRed } },
            { { 0, 2 }, { 1, 3 } } },
        { "a big picture reaches further", { { { 0, 0 }, 50, kRed }, { { 60, 0 }, 4, kRed } }, { { 0, 1 } } },
    };
    // Both merges must give these groups. In the "later point" case, point 0 takes point 2 (gap
    // 10-16 = -6), while point 1 at 40 is too far (gap 24). Point 1 then takes point 3 at 52 (gap
    // -4). In the diagonal case, the distance √265 ≈ 16.28 truncates to 16, so the gap is 0.
    for (const TCase& c : cases) {
        EXPECT_EQ(MembersOf(MergeClosePoints(c.Points)), c.Groups) << c.What;
        EXPECT_EQ(MembersOf(LiteralMergeClosePoints(c.Points)), c.Groups) << c.What;
    }
    // A group holding two colours blends them at 50, giving the same 126, 0, 128 as BlendColors.
    const std::vector<TMergePoint> redBlue { { { 0, 0 }, 5, kRed }, { { 10, 0 }, 5, kBlue } };
    EXPECT_EQ(MergeClosePoints(redBlue).front().Color, QColor(126, 0, 128));
}

TEST(PointMerge, GridGivesTheGroupsOfThePairwiseMerge)
{
    // Seed 17 makes the rounds repeatable. Spreads grow from 100 to 860 px, and every third round
    // allows halves up to 39, so large markers reach far.
    QRandomGenerator random(17);
    const QColor colours[] = { kRed, kBlue, QColor(0, 160, 0) };
    for (int round = 0; round < 20; ++round) {
        std::vector<TMergePoint> points;
        const int spread = 100 + round * 40;
        for (int i = 0; i < 400; ++i)
            points.push_back({ { random.bounded(-spread, spread), random.bounded(-spread, spread) },
                random.bounded(1, round % 3 == 0 ? 40 : 8), colours[random.bounded(3)] });
        const auto grid = MergeClosePoints(points);
        const auto literal = LiteralMergeClosePoints(points);
        // The colours are compared group by group because each blend depends on the order in which
        // members join.
        ASSERT_EQ(MembersOf(grid), MembersOf(literal)) << round;
        for (size_t g = 0; g < grid.size(); ++g)
            ASSERT_EQ(grid[g].Color, literal[g].Color) << round;
    }
}

TEST(MapObjectGeometry, LineEndPoints)
{
    struct TCase
    {
        double Angle;
        QPointF End;
    };
    // 100 m at 2 m/px is 50 px.
    const TCase cases[] = { { 90, { 100, 150 } }, { 0, { 150, 100 } }, { 180, { 50, 100 } },
        { 270, { 100, 50 } }, { 45, { 100 + 35.3553, 100 + 35.3553 } } };
    // The metres are divided by the scale and stepped in screen direction: 0 is right, 90 down,
    // 180 left, 270 up. At 45, 50 px gives 50/√2 ≈ 35.3553 on each axis.
    for (const TCase& c : cases) {
        const QPointF end = LineEndPoint({ 100, 100 }, 100, 2, c.Angle);
        EXPECT_NEAR(end.x(), c.End.x(), 1e-3) << c.Angle;
        EXPECT_NEAR(end.y(), c.End.y(), 1e-3) << c.Angle;
    }
    // 600 km nearly north at zoom 19 ends far off: clipped to the view it
    // still runs straight up from the start.
    const QPointF far = LineEndPoint({ 400, 300 }, 600000, MetersPerPixel(19, 50), 269.999);
    EXPECT_LT(far.y(), -1e6);
    // Clipping cuts the stroke at the view's top edge, y 0, near x 400. A segment lying wholly
    // left of the view gives no value.
    const auto clipped = ClipSegment(QLineF({ 400, 300 }, far), QRectF(0, 0, 800, 600));
    ASSERT_TRUE(clipped.has_value());
    EXPECT_DOUBLE_EQ(clipped->y2(), 0);
    EXPECT_NEAR(clipped->x2(), 400, 0.1);
    EXPECT_FALSE(ClipSegment(QLineF({ -10, -10 }, { -5, 700 }), QRectF(0, 0, 800, 600)).has_value());
}

TEST(MapObject, ConstructorsFillMissingValues)
{
    // The draw kind becomes general, the invalid colour red, and the radius -1 becomes 10. Line
    // breaks in the caption, CRLF or LF, become single blanks.
    const TMapObject dot = CreateMapObject(
        QStringLiteral("AA:BB"), QStringLiteral("one\r\ntwo\nthree"), 50, 14, true, QColor(), -1, mokDraw);
    EXPECT_EQ(dot.Kind, mokGeneral);
    EXPECT_EQ(dot.Color, kRed);
    EXPECT_EQ(dot.Radius, 10);
    EXPECT_EQ(dot.Caption(), QStringLiteral("one two three"));

    // Latitude 86 is beyond the range the map accepts, so the object has no position, yet it keeps
    // its kind.
    TMapObject outside = CreateMapObject(QStringLiteral("x"), QString(), 86, 14, true, kBlue, 4, mokPOI);
    EXPECT_FALSE(outside.HasPosition());
    EXPECT_EQ(outside.Kind, mokPOI);

    // Missing values of a line are filled: the invalid colour becomes red, and the widths and
    // angle get the defaults checked below. Radius and height stay -1.
    const TMapObject line = CreateMapDrawing(
        QStringLiteral("l"), QString(), 50, 14, true, modkLine, QColor(), 0, 5, -1, 7, -1, 12);
    EXPECT_EQ(line.Color, kRed);
    EXPECT_EQ(line.BorderWidth, 2);
    EXPECT_EQ(line.Width, 3);
    EXPECT_EQ(line.Angle, 90);
    EXPECT_EQ(line.Zoom, kNoDrawZoom);
    EXPECT_EQ(line.Radius, -1);
    EXPECT_EQ(line.Height, -1);
    // An unknown draw kind falls back to a circle.
    const TMapObject circle = CreateMapDrawing(
        QStringLiteral("c"), QString(), 50, 14, true, modkUnknown, kBlue, 3, -1, 5, 5, 45, 25);
    EXPECT_EQ(circle.DrawKind, modkCircle);
    EXPECT_EQ(circle.Radius, 10);
    EXPECT_EQ(circle.Zoom, kNoDrawZoom);
    EXPECT_EQ(circle.Width, -1);
}

TEST(MapObjectList, FindDeleteAndClearKeepTheNameIndexTrue)
{
    TMapObjectList list;
    const TMapObject* general
        = list.Add(CreateMapObject(QStringLiteral("aa:bb"), QStringLiteral("first"), 50, 14, true, kRed, 10, mokGeneral));
    const TMapObject* poi
        = list.Add(CreateMapObject(QStringLiteral("AA:BB"), QStringLiteral("second"), 51, 15, true, kRed, 10, mokPOI));
    list.Add(CreateMapDrawing(QStringLiteral("line"), QString(), 50, 14, true, modkLine, kRed, 2, -1, 100, -1, 0, 0));

    // Names match regardless of case, and a bare name finds the first object added. A kind, a
    // caption or a latitude of 51 narrows the search to the POI; kGeodesyFailure takes no part in
    // it.
    EXPECT_EQ(list.Find(QStringLiteral("AA:BB")), general);
    EXPECT_EQ(list.Find(QStringLiteral("aa:BB"), QString(), kGeodesyFailure, kGeodesyFailure, mokPOI), poi);
    EXPECT_EQ(list.Find(QString(), QStringLiteral("SECOND")), poi);
    EXPECT_EQ(list.Find(QStringLiteral("aa:bb"), QString(), 51, kGeodesyFailure), poi);
    EXPECT_EQ(list.Find(QStringLiteral("cc")), nullptr);

    // The second Delete fails. The name then finds the remaining object, so the name index dropped
    // the deleted one.
    EXPECT_TRUE(list.Delete(general));
    EXPECT_FALSE(list.Delete(general));
    EXPECT_EQ(list.Find(QStringLiteral("aa:bb")), poi);
    // SetVisibility refuses an object that is no longer in the list.
    EXPECT_FALSE(list.SetVisibility(general, false));
    EXPECT_TRUE(list.SetVisibility(poi, false));
    EXPECT_FALSE(poi->Visible);

    // Clearing one kind removes only that kind; moAll then removes the line as well.
    list.Clear(mokPOI);
    EXPECT_EQ(list.Find(QStringLiteral("aa:bb")), nullptr);
    EXPECT_EQ(list.Count(), 1);
    list.Clear(moAll);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Find(QStringLiteral("line")), nullptr);
}

// Objects are placed from the tile coordinates they keep at zoom 0; every
// zoom must give the pixel of the zoom's own formula, to the last bit, and
// a view or an object without a position no pixel.
TEST(MapObjectList, PlacedObjectsStandWhereTheirZoomsFormulaPutsThem)
{
    QRandomGenerator random(3);
    TMapObjectList list;
    // The corners of the Mercator range and the origin are added to the random positions.
    std::vector<std::pair<double, double>> positions = { { 85.0511, 180 }, { -85.0511, -180 }, { 0, 0 } };
    for (int i = 0; i < 200; ++i)
        positions.push_back({ random.bounded(170.0) - 85, random.bounded(360.0) - 180 });
    for (const auto& [lat, lon] : positions)
        list.Add(CreateMapObject(QStringLiteral("p"), QString(), lat, lon, true, kRed, 10, mokGeneral));
    // For each zoom, the expected pixel is half the view size minus the tile distance from the
    // view centre times kTileSize, truncated toward zero. Both the placement and PixelOf must give
    // exactly that pixel.
    for (int zoom = 0; zoom <= kMaxZoom; ++zoom) {
        TMapViewport view;
        view.Zoom = zoom;
        view.XTile = LonDecToTileX(zoom, 14.42);
        view.YTile = LatDecToTileY(zoom, 50.08);
        // An odd width makes the half width 960.5, so the truncation matters.
        view.Width = 1921;
        view.Height = 1080;
        list.Place(view);
        for (const auto& object : list.Items()) {
            const int x = int(
                std::trunc(1921 / 2.0 - (view.XTile - LonDecToTileX(zoom, object->LonDec())) * kTileSize));
            const int y = int(
                std::trunc(1080 / 2.0 - (view.YTile - LatDecToTileY(zoom, object->LatDec())) * kTileSize));
            EXPECT_EQ(QPoint(object->X, object->Y), QPoint(x, y)) << zoom << " " << object->LatDec();
            EXPECT_EQ(view.PixelOf(object->LonDec(), object->LatDec()), QPoint(x, y));
        }
    }
    // Latitude 91 gives no plane position, so PixelOfPlane returns kUndefinedInt on both axes. An
    // undefined view zoom does the same for an object that was placed.
    TMapObject nowhere = CreateMapObject(QStringLiteral("n"), QString(), 91, 14, true, kRed, 10, mokGeneral);
    TMapViewport view;
    view.Zoom = 12;
    view.XTile = LonDecToTileX(12, 14);
    view.YTile = LatDecToTileY(12, 50);
    EXPECT_EQ(view.PixelOfPlane(nowhere.PlaneX(), nowhere.PlaneY()), QPoint(kUndefinedInt, kUndefinedInt));
    view.Zoom = kUndefinedInt;
    const TMapObject* placed = list.Items().front().get();
    EXPECT_EQ(view.PixelOfPlane(placed->PlaneX(), placed->PlaneY()), QPoint(kUndefinedInt, kUndefinedInt));
}

// A layer's canvas is transparent after every clearing, also when the view
// changed its size or something was painted since.
TEST(LayerCanvas, ClearingLeavesNothingOfWhatWasPainted)
{
    TLayerCanvas canvas;
    // An image is blank when every pixel reads 0, which is transparent black.
    const auto blank = [&canvas] {
        const QImage& image = canvas.Image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != 0)
                    return false;
        return true;
    };
    canvas.Clear(QSize(40, 30));
    EXPECT_TRUE(blank());
    // Filling what PaintedOn returns acts as painting between two clears.
    canvas.PaintedOn().fill(Qt::red);
    canvas.Clear(QSize(40, 30));
    EXPECT_TRUE(blank());
    canvas.Clear(QSize(40, 30));
    canvas.PaintedOn().fill(Qt::red);
    canvas.Clear(QSize(50, 20));
    EXPECT_EQ(canvas.Image().size(), QSize(50, 20));
    EXPECT_TRUE(blank());
}

// A 200 x 200 view at zoom 12 centred on 50 N 14 E.
class ObjectLayers : public ::testing::Test
{
protected:
    // The view's centre pixel, 100,100, lies at 50 N 14 E. The scale is set so that sizes given in
    // metres can be drawn.
    ObjectLayers()
    {
        FView.Zoom = 12;
        FView.XTile = LonDecToTileX(12, 14);
        FView.YTile = LatDecToTileY(12, 50);
        FView.Width = 200;
        FView.Height = 200;
        FView.MetersPerPixel = MetersPerPixel(12, 50);
    }
    // The position of a pixel of the view.
    double LonAt(int x) const { return TileXToLonDec(12, FView.XTile - (100.0 - x - 0.5) / 256); }
    // Like LonAt above, this gives the position at a pixel's centre: pixel 100 lies
    // (100-100-0.5)/256 tiles from the view centre, half a pixel past it.
    double LatAt(int y) const { return TileYToLatDec(12, FView.YTile - (100.0 - y - 0.5) / 256); }
    // Counts the pixels with non-zero alpha in the area, both edges included.
    static int Painted(const QImage& layer, const QRect& area)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += qAlpha(layer.pixel(x, y)) > 0;
        return count;
    }
    // Compares red, green and blue only, each within the tolerance; alpha is not checked.
    static bool Near(QRgb pixel, const QColor& colour, int tolerance = 40)
    {
        return std::abs(qRed(pixel) - colour.red()) < tolerance && std::abs(qGreen(pixel) - colour.green()) < tolerance
            && std::abs(qBlue(pixel) - colour.blue()) < tolerance;
    }

    TMapViewport FView;
    TMapObjectLayers FLayers;
};

TEST_F(ObjectLayers, DotsGroupsAndLabels)
{
    FLayers.ShowObjectsLabel = false;
    // The two points are 14 px apart with radius 10, half 5, so their gap is 14-5-5-6 = -2: apart
    // while merging is off, merged once it is on.
    FLayers.Objects().Add(CreateMapObject("a", "A", LatAt(50), LonAt(50), true, kRed, 10, mokGeneral));
    FLayers.Objects().Add(CreateMapObject("b", "B", LatAt(50), LonAt(64), true, kBlue, 10, mokGeneral));
    FLayers.Repaint(FView);
    // Apart: a red dot lightened at its centre, a blue one beside it.
    const QImage apart = FLayers.PointsLayer();
    // A dot's centre is drawn lightened by 40 and its edge, 5 px up, in the plain colour. 25 px
    // below it, the layer is empty.
    EXPECT_TRUE(Near(apart.pixel(50, 50), LightenColor(kRed, 40))) << std::hex << apart.pixel(50, 50);
    EXPECT_TRUE(Near(apart.pixel(50, 45), kRed)) << std::hex << apart.pixel(50, 45);
    EXPECT_EQ(qAlpha(apart.pixel(50, 75)), 0);

    // Merged: one dot of radius 12 in the blended colour, at the first point.
    FLayers.ObjectMerging = true;
    FLayers.Repaint(FView);
    const QImage merged = FLayers.PointsLayer();
    // The merged dot sits at the first point in the blended colour. 14 px above it is empty,
    // consistent with radius 12.
    EXPECT_TRUE(Near(merged.pixel(46, 46), QColor(126, 0, 128))) << std::hex << merged.pixel(46, 46);
    EXPECT_EQ(qAlpha(merged.pixel(50, 36)), 0);

    // Labels: one line per merged caption under the group.
    FLayers.ShowObjectsLabel = true;
    FLayers.Repaint(FView);
    // Captions A and B take two lines, starting 14 px under the group; 40 px lower nothing is
    // painted.
    EXPECT_GT(Painted(FLayers.PointsLayer(), QRect(40, 64, 20, 10)), 0);
    EXPECT_GT(Painted(FLayers.PointsLayer(), QRect(40, 64 + 14, 20, 10)), 0);
    EXPECT_EQ(Painted(FLayers.PointsLayer(), QRect(40, 64 + 40, 20, 20)), 0);

    // Switched off: nothing at all.
    FLayers.ShowMapObjects = false;
    FLayers.Repaint(FView);
    EXPECT_EQ(Painted(FLayers.PointsLayer(), QRect(0, 0, 200, 200)), 0);
}

TEST_F(ObjectLayers, DrawingsScaleWithTheZoomAndLongLinesAreClipped)
{
    FLayers.ShowObjectsLabel = false;
    // Radius 20 at zoom 10 is 80 px at zoom 12.
    FLayers.Objects().Add(CreateMapDrawing("c", "", LatAt(100), LonAt(100), true, modkCircle, kBlue, 2, 20, -1, -1, -1, 10));
    FLayers.Repaint(FView);
    const QImage& layer = FLayers.DrawingsLayer();
    // A radius given at zoom 10 doubles with each zoom step, 20 × 4 = 80 px at zoom 12. So the
    // outline lies 80 px right of the centre, and nothing is drawn near radius 20.
    EXPECT_GT(Painted(layer, QRect(178, 98, 5, 5)), 0) << "outline at radius 80";
    EXPECT_EQ(Painted(layer, QRect(115, 95, 10, 10)), 0) << "not at radius 20";

    // 600 km towards the north from the bottom edge at zoom 12: a vertical
    // stroke over the whole height, nothing beside it.
    FLayers.Objects().Clear(moAll);
    // Angle 270 points up. From the bottom row at x 30, the 600 km line runs far past the top, so
    // only its clipped stroke near x 30 is painted.
    FLayers.Objects().Add(CreateMapDrawing("l", "", LatAt(199), LonAt(30), true, modkLine, kRed, 3, -1, 600000, -1, 270, -1));
    FLayers.Repaint(FView);
    EXPECT_GT(Painted(layer, QRect(28, 0, 5, 3)), 0);
    EXPECT_GT(Painted(layer, QRect(28, 190, 5, 5)), 0);
    EXPECT_EQ(Painted(layer, QRect(40, 0, 160, 200)), 0);
}

TEST_F(ObjectLayers, ALineLabelStartsFourBorderWidthsAboveOrBelowTheLineStart)
{
    // Border width 3: the label's top 12 pixels from the start, above it for
    // a line towards the west, below it for one towards the east. It is
    // looked for on the side the line does not take.
    const struct
    {
        double Angle;
        int Top;
        int Left;
    } cases[] = { { 180, 100 - 12, 104 }, { 0, 100 + 12, 84 } };
    // For angle 180 the label's top is sought 12 px above y 100 and to the right of the start; for
    // 0 it is sought 12 px below and to the left. The empty band just above each case shows that
    // the label starts exactly there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Angle);
        FLayers.Objects().Clear(moAll);
        FLayers.Objects().Add(CreateMapDrawing(
            "l", "WWWW", LatAt(100), LonAt(100), true, modkLine, kRed, 3, -1, 2000, -1, c.Angle, -1));
        FLayers.Repaint(FView);
        const QImage& layer = FLayers.DrawingsLayer();
        EXPECT_GT(Painted(layer, QRect(c.Left, c.Top, 12, 10)), 0);
        EXPECT_EQ(Painted(layer, QRect(c.Left, c.Top - 10, 12, 10)), 0);
    }
}

} // namespace
