#include "locate/TransmitterLocator.h"
#include "SimulatedDrive.h"
#include "locate/LocalFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>

namespace {

constexpr double kOriginLat = 49.1951;
constexpr double kOriginLon = 16.6068;

const TLocalFrame& Frame()
{
    static const TLocalFrame frame(kOriginLat, kOriginLon);
    return frame;
}

// An observation at plane point (x, y) with the given stored azimuth.
TBearingObservation At(double x, double y, int azimut, int level = -70)
{
    TBearingObservation observation;
    Frame().ToDegrees({ x, y }, observation.Lat, observation.Lon);
    observation.Azimut = azimut;
    observation.Level = level;
    return observation;
}

// The whole-degree azimuth from (x, y) towards (tx, ty).
int Toward(double x, double y, double tx, double ty)
{
    const int bearing = static_cast<int>(std::lround(std::atan2(tx - x, ty - y) * 180 / std::numbers::pi));
    return (bearing + 360) % 360;
}

TPlanePoint PlaneOf(const TTransmitterEstimate& estimate)
{
    return Frame().ToPlane(estimate.Lat, estimate.Lon);
}

double DistanceTo(const TTransmitterEstimate& estimate, double x, double y)
{
    const TPlanePoint p = PlaneOf(estimate);
    return std::hypot(p.X - x, p.Y - y);
}

// Whether the error vector (metres) lies inside the estimate's ellipse.
bool EllipseCovers(const TTransmitterEstimate& estimate, double ex, double ey)
{
    const double beta = estimate.MajorAxisBearing * std::numbers::pi / 180;
    const double major = ex * std::sin(beta) + ey * std::cos(beta);
    const double minor = ex * std::cos(beta) - ey * std::sin(beta);
    return std::pow(major / estimate.SemiMajor, 2) + std::pow(minor / estimate.SemiMinor, 2) <= 1;
}

} // namespace

TEST(LocalFrame, KeepsDistancesAndReturnsToItsDegrees)
{
    const TLocalFrame frame(50, 14);
    const TPlanePoint north = frame.ToPlane(51, 14);
    EXPECT_NEAR(north.Y, 111195, 1);
    EXPECT_NEAR(frame.ToPlane(50, 15).X, 111195 * std::cos(50 * std::numbers::pi / 180), 1);
    // Across the antimeridian the frame stays continuous.
    const TLocalFrame dateLine(0, 179.999);
    EXPECT_NEAR(dateLine.ToPlane(0, -179.999).X, 222.4, 0.5);
    double lat = 0;
    double lon = 0;
    dateLine.ToDegrees({ 222.4, 0 }, lat, lon);
    EXPECT_NEAR(lon, -179.999, 1e-5);
}

TEST(BearingObservation, StoredAzimuthsAndPositions)
{
    struct TCase
    {
        int Azimut;
        bool Has;
        double Bearing;
    };
    for (const TCase& c :
        { TCase { 0, true, 0 }, { 90, true, 90 }, { -90, true, 90 }, { -359, true, 359 }, { 359, true, 359 },
            { -1001, false, 0 }, { -1000, false, 0 }, { 360, false, 0 }, { -360, false, 0 } }) {
        EXPECT_EQ(HasBearing(c.Azimut), c.Has) << c.Azimut;
        if (c.Has) {
            EXPECT_EQ(BearingDegrees(c.Azimut), c.Bearing) << c.Azimut;
        }
    }
    const auto south = MakeBearingObservation(33.5, 'S', 70.25, 'W', -45, -60);
    ASSERT_TRUE(south);
    EXPECT_EQ(south->Lat, -33.5);
    EXPECT_EQ(south->Lon, -70.25);
    // No fix: "?" letters or the 0/0 of an empty slot.
    EXPECT_FALSE(MakeBearingObservation(50, '?', 14, '?', 10, -60));
    EXPECT_FALSE(MakeBearingObservation(0, 'N', 0, 'E', 10, -60));
    EXPECT_FALSE(MakeBearingObservation(TRlanRecord()));
}

TEST(TransmitterLocator, ExactBearingsCrossAtTheTransmitter)
{
    // Azimuths are whole degrees, so "exact" is within a degree's width.
    std::vector<TBearingObservation> observations;
    for (const auto& [x, y] :
        { std::pair { -400.0, -300.0 }, { 0.0, -500.0 }, { 300.0, -200.0 }, { 500.0, 100.0 } })
        observations.push_back(At(x, y, Toward(x, y, 120, 250)));
    // A compass-only azimuth is stored negated: the same line.
    observations.push_back(At(-300, 400, -Toward(-300, 400, 120, 250)));
    const TTransmitterEstimate estimate = LocateTransmitter(observations);
    EXPECT_EQ(estimate.Kind, TEstimateKind::Bearings);
    EXPECT_EQ(estimate.Quality, TEstimateQuality::Good);
    EXPECT_LT(DistanceTo(estimate, 120, 250), 10);
    EXPECT_EQ(estimate.BearingsUsed, 5);
    EXPECT_EQ(estimate.BearingsRejected, 0);
    EXPECT_EQ(estimate.UsedBearings, (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_TRUE(EllipseCovers(estimate, 120 - PlaneOf(estimate).X, 250 - PlaneOf(estimate).Y));
    EXPECT_GT(estimate.SemiMajor, 0);
    EXPECT_GE(estimate.SemiMajor, estimate.SemiMinor);
    // The nearest observation is (500, 100).
    EXPECT_NEAR(estimate.NearestObservationMetres, std::hypot(380, 150), 10);
}

TEST(TransmitterLocator, ReflectedAndBackwardBearingsAreSetAside)
{
    std::vector<TBearingObservation> observations;
    for (int i = 0; i < 30; ++i) {
        const double x = -600 + 40 * i;
        observations.push_back(At(x, -300, Toward(x, -300, 0, 0)));
    }
    // Reflections from a wall far to the east, and one line that points
    // straight away from the transmitter (the same line, read backwards).
    observations.push_back(At(-200, -300, 80, -72));
    observations.push_back(At(0, -300, 70, -72));
    observations.push_back(At(200, -300, 60, -72));
    observations.push_back(At(100, -300, (Toward(100, -300, 0, 0) + 180) % 360, -72));
    const TTransmitterEstimate estimate = LocateTransmitter(observations);
    EXPECT_EQ(estimate.Kind, TEstimateKind::Bearings);
    EXPECT_LT(DistanceTo(estimate, 0, 0), 15);
    EXPECT_EQ(estimate.BearingsRejected, 4);
    EXPECT_EQ(estimate.BearingsUsed, 30);
    for (const int used : estimate.UsedBearings)
        EXPECT_LT(used, 30);
}

TEST(TransmitterLocator, QualityWordsAndTheFallbackCentre)
{
    // Two bearings only: the strongest observations' centre, said to be so.
    {
        const TTransmitterEstimate estimate
            = LocateTransmitter({ At(0, 0, 45, -60), At(100, 0, 315, -60), At(500, 0, kNoAzimuth, -90) });
        EXPECT_EQ(estimate.Kind, TEstimateKind::StrongestCentre);
        EXPECT_EQ(estimate.Quality, TEstimateQuality::TooFewBearings);
        EXPECT_LT(DistanceTo(estimate, 50, 0), 1);
        EXPECT_EQ(estimate.SemiMajor, 0);
    }
    // No azimuth at all: weighted towards the stronger of the top two; the
    // one 20 dB down does not count.
    {
        const TTransmitterEstimate estimate = LocateTransmitter(
            { At(0, 0, kNoAzimuth, -60), At(300, 0, kNoAzimuth, -63), At(-900, 0, kNoAzimuth, -80) });
        EXPECT_EQ(estimate.Kind, TEstimateKind::StrongestCentre);
        EXPECT_EQ(estimate.Quality, TEstimateQuality::TooFewBearings);
        EXPECT_NEAR(PlaneOf(estimate).X, 300 * 0.5012 / 1.5012, 1);
        EXPECT_NEAR(estimate.NearestObservationMetres, 300 * 0.5012 / 1.5012, 1);
        EXPECT_EQ(estimate.BearingsUsed, 0);
    }
    // Parallel lines cross nowhere.
    {
        const TTransmitterEstimate estimate
            = LocateTransmitter({ At(0, 0, 0, -60), At(100, 0, 0, -60), At(200, 0, 0, -61) });
        EXPECT_EQ(estimate.Kind, TEstimateKind::StrongestCentre);
        EXPECT_EQ(estimate.Quality, TEstimateQuality::NearlyParallel);
    }
    // Lines within a few degrees of each other: an estimate, long along them.
    {
        std::vector<TBearingObservation> observations;
        for (const double x : { 0.0, 50.0, 100.0, 150.0, 200.0 })
            observations.push_back(At(x, 0, Toward(x, 0, 100, 3000), -60));
        const TTransmitterEstimate estimate = LocateTransmitter(observations);
        EXPECT_EQ(estimate.Kind, TEstimateKind::Bearings);
        EXPECT_EQ(estimate.Quality, TEstimateQuality::NearlyParallel);
        EXPECT_GT(estimate.SemiMajor, 10 * estimate.SemiMinor);
        EXPECT_LT(std::min(estimate.MajorAxisBearing, 180 - estimate.MajorAxisBearing), 10);
    }
    // Nothing with a position.
    EXPECT_EQ(LocateTransmitter({}).Kind, TEstimateKind::None);
}

TEST(TransmitterLocator, SideLobesOfATurningAntennaStayOut)
{
    // At each stop the antenna turns in 30-degree steps; pointing at the
    // transmitter it hears -60, elsewhere 10 to 25 dB less.
    std::vector<TBearingObservation> observations;
    for (const auto& [x, y] :
        { std::pair { -500.0, -400.0 }, { 0.0, -600.0 }, { 450.0, -350.0 }, { 600.0, 200.0 } }) {
        const int toward = Toward(x, y, -50, 80);
        for (int step = 0; step < 12; ++step) {
            const int azimut = (toward + 30 * step) % 360;
            observations.push_back(At(x, y, azimut, step == 0 ? -60 : -70 - step % 4 * 5));
        }
    }
    const TTransmitterEstimate estimate = LocateTransmitter(observations);
    EXPECT_EQ(estimate.Kind, TEstimateKind::Bearings);
    EXPECT_EQ(estimate.BearingsUsed, 4);
    EXPECT_EQ(estimate.BearingsRejected, 44);
    EXPECT_LT(DistanceTo(estimate, -50, 80), 10);
}

// Families of 200 seeded drives near a transmitter, bearing noise 5 degrees
// and 10 % reflections, each with a fault of stamping by whatever instrument
// value was current: in every family the 95 % ellipse must hold the truth in
// at least 90 % of the drives that have one, and the quality word must
// follow the residuals. Coverage and median error are printed per family.
TEST(TransmitterLocator, SeededDrivesEllipseCoversTheTruthInEveryFaultFamily)
{
    enum class TWord { Any, AlwaysGood, NeverGood };
    struct TFamily
    {
        const char* Name;
        TDriveOptions Options;
        TWord Word;
    };
    TDriveOptions lagging;
    lagging.LaggingShare = 0.3;
    TDriveOptions stale;
    stale.StalePositionShare = 0.2;
    stale.MaxStaleSeconds = 6;
    TDriveOptions few;
    few.LengthMetres = 300;
    few.StepMetres = 25;
    // A drive past the transmitter stored in 21 observations, some of them late.
    TDriveOptions busy;
    busy.LengthMetres = 630;
    busy.StepMetres = 30;
    busy.LaggingShare = 0.08;
    busy.StalePositionShare = 0.08;
    busy.MaxStaleSeconds = 6;
    const TFamily families[] = {
        { "clean", {}, TWord::AlwaysGood },
        { "headings lagging 0-3 s behind a 36 deg/s antenna (30 %)", lagging, TWord::NeverGood },
        { "positions 0-6 s old (20 %)", stale, TWord::Any },
        { "few bearings (12 observations)", few, TWord::Any },
        { "busy machine: 21 observations, some late", busy, TWord::Any },
    };
    constexpr int kTrials = 200;
    for (const TFamily& family : families) {
        int withEllipse = 0;
        int covered = 0;
        int good = 0;
        int ahead = 0;
        std::vector<double> errors;
        for (int trial = 0; trial < kTrials; ++trial) {
            const TSimulatedDrive drive = SimulateDrive(1000 + static_cast<uint32_t>(trial), family.Options);
            const TTransmitterEstimate estimate = LocateTransmitter(drive.Observations);
            const TLocalFrame frame(estimate.Lat, estimate.Lon);
            const TPlanePoint truth = frame.ToPlane(drive.TruthLat, drive.TruthLon);
            errors.push_back(std::hypot(truth.X, truth.Y));
            if (estimate.Kind == TEstimateKind::AheadOfDrive)
                ++ahead;
            if (estimate.Kind != TEstimateKind::Bearings)
                continue;
            ++withEllipse;
            if (EllipseCovers(estimate, truth.X, truth.Y))
                ++covered;
            if (estimate.Quality == TEstimateQuality::Good)
                ++good;
        }
        EXPECT_EQ(ahead, 0) << family.Name << ": a transmitter beside the road is not ahead of the drive";
        std::sort(errors.begin(), errors.end());
        const double median = errors[kTrials / 2];
        const double coverage = withEllipse > 0 ? 100.0 * covered / withEllipse : 0;
        std::cout << family.Name << ": median error " << median << " m, ellipse coverage " << coverage
                  << " % of " << withEllipse << " ellipses, \"dobrý\" " << good << ", worst " << errors.back()
                  << " m\n";
        EXPECT_GE(covered * 10, withEllipse * 9) << family.Name;
        if (family.Word == TWord::AlwaysGood) {
            EXPECT_EQ(good, kTrials) << family.Name;
            EXPECT_LT(median, 30) << family.Name;
        }
        if (family.Word == TWord::NeverGood) {
            EXPECT_EQ(good, 0) << family.Name;
        }
    }
}

// Drives on a straight road towards a transmitter that stands beyond the
// drive's end: the bearings run nearly parallel and the level rises to the
// end. The estimate gives the direction from the drive's end instead of a
// point; printed per family: the share said to be ahead and the median and
// worst error of the direction.
TEST(TransmitterLocator, ATransmitterAheadOfTheDriveGivesTheDirectionFromTheDrivesEnd)
{
    struct TFamily
    {
        const char* Name;
        TDriveOptions Options;
    };
    TDriveOptions ahead;
    ahead.AheadOfEndMetres = 300;
    TDriveOptions far = ahead;
    far.AheadOfEndMetres = 1500;
    // 21 observations, some stored with a late heading or position.
    TDriveOptions busy = ahead;
    busy.LengthMetres = 630;
    busy.StepMetres = 30;
    busy.LaggingShare = 0.08;
    busy.StalePositionShare = 0.08;
    busy.MaxStaleSeconds = 6;
    const TFamily families[] = {
        { "300 m ahead of a 2 km drive", ahead },
        { "1500 m ahead of a 2 km drive", far },
        { "300 m ahead, busy machine: 21 observations, some late", busy },
    };
    constexpr int kTrials = 200;
    for (const TFamily& family : families) {
        int aheadOfDrive = 0;
        std::vector<double> errors;
        for (int trial = 0; trial < kTrials; ++trial) {
            SCOPED_TRACE(testing::Message() << family.Name << ", trial " << trial);
            const TSimulatedDrive drive = SimulateDrive(1000 + static_cast<uint32_t>(trial), family.Options);
            const TTransmitterEstimate estimate = LocateTransmitter(drive.Observations);
            if (estimate.Kind != TEstimateKind::AheadOfDrive)
                continue;
            ++aheadOfDrive;
            // Said from the drive's end, with no ellipse that would look like an answer.
            const TBearingObservation& end = drive.Observations.back();
            EXPECT_NEAR(estimate.Lat, end.Lat, 1e-9);
            EXPECT_NEAR(estimate.Lon, end.Lon, 1e-9);
            EXPECT_EQ(estimate.SemiMajor, 0);
            EXPECT_EQ(estimate.Quality, TEstimateQuality::NearlyParallel);
            EXPECT_EQ(estimate.BearingsUsed, static_cast<int>(estimate.UsedBearings.size()));
            EXPECT_GE(estimate.BearingsUsed, 3);
            const TLocalFrame frame(end.Lat, end.Lon);
            const TPlanePoint truth = frame.ToPlane(drive.TruthLat, drive.TruthLon);
            const double truthBearing = std::atan2(truth.X, truth.Y) * 180 / std::numbers::pi;
            errors.push_back(std::abs(std::remainder(estimate.AheadBearing - truthBearing, 360.0)));
            EXPECT_GE(estimate.AheadBearing, 0);
            EXPECT_LT(estimate.AheadBearing, 360);
        }
        std::sort(errors.begin(), errors.end());
        const double median = errors.empty() ? 0 : errors[errors.size() / 2];
        std::cout << family.Name << ": ahead in " << aheadOfDrive << " of " << kTrials
                  << ", direction off by " << median << " deg (median), "
                  << (errors.empty() ? 0 : errors.back()) << " deg (worst)\n";
        EXPECT_GE(aheadOfDrive * 100, kTrials * 95) << family.Name;
        EXPECT_LT(median, 3) << family.Name;
        EXPECT_FALSE(errors.empty() || errors.back() > 10) << family.Name;
    }
}

// Nearly parallel bearings that do not say "ahead": the drive away from the
// transmitter (the same drive backwards: the level falls and the bearings
// point back), even levels along the drive, bearings across the road with
// the level rising, and a car that stood still.
TEST(TransmitterLocator, NearlyParallelBearingsAreNotAheadWithoutARisingLevelAhead)
{
    TDriveOptions options;
    options.AheadOfEndMetres = 300;
    std::vector<TBearingObservation> away = SimulateDrive(1000, options).Observations;
    std::reverse(away.begin(), away.end());
    // Northwards on a road, the transmitter 3 km on.
    std::vector<TBearingObservation> even;
    for (const double y : { 0.0, 50.0, 100.0, 150.0, 200.0 })
        even.push_back(At(0, y, Toward(0, y, 50, 3000), -60));
    std::vector<TBearingObservation> across;
    for (const double x : { 0.0, 50.0, 100.0, 150.0, 200.0 })
        across.push_back(At(x, 0, Toward(x, 0, 300, 3000), -60));
    across.back().Level = -55;
    std::vector<TBearingObservation> standing;
    for (const int level : { -80, -75, -70, -65 })
        standing.push_back(At(0, 0, Toward(0, 0, 0, 500), level));
    for (const auto& [name, observations] : { std::pair { "away", away }, std::pair { "even", even },
             std::pair { "across", across }, std::pair { "standing", standing } }) {
        const TTransmitterEstimate estimate = LocateTransmitter(observations);
        EXPECT_NE(estimate.Kind, TEstimateKind::AheadOfDrive) << name;
        EXPECT_EQ(estimate.AheadBearing, 0) << name;
    }
    // The even drive whose level rises at its end after all.
    even.back().Level = -55;
    const TTransmitterEstimate rising = LocateTransmitter(even);
    EXPECT_EQ(rising.Kind, TEstimateKind::AheadOfDrive);
    EXPECT_NEAR(rising.AheadBearing, 1, 0.5);
    EXPECT_EQ(rising.BearingsUsed, 5);
}
