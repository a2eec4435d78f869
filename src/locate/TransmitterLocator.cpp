#include "locate/TransmitterLocator.h"

#include "locate/LocalFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace {

constexpr int kMinimumBearings = 3;
constexpr double kDegree = std::numbers::pi / 180;
// Below this range a line's direction says little: GPS and mast offsets
// are of this order.
constexpr double kRangeFloor = 20;
// Range of the strongest observation assumed for the first guess, and the
// fall of level with range used to guess the others (path-loss exponent 2.5).
constexpr double kGuessedNearRange = 100;
constexpr double kDbPerDecadeOfRange = 25;
// A line's weight falls with its level below the strongest (a third at
// 20 dB), down to this.
constexpr double kLevelWeightDbPerDecade = 40;
constexpr double kLeastLevelWeight = 0.05;
// A bearing counts when it was heard within this many dB of the strongest
// of its neighbours in time (this many before and after it): a turning
// antenna hears the transmitter in its main lobe, and only the main lobe
// points at it.
constexpr int kMainLobeSpan = 10;
constexpr int kNeighbours = 10;
constexpr double kHuberK = 1.345;
// Tighter than the usual 4.685: a heading read late from a turning antenna
// is off by tens of degrees, all to one side, and such lines must go.
constexpr double kTukeyC = 3.0;
constexpr double kMadToSigma = 1.4826;
constexpr int kStartPasses = 5;
constexpr int kHuberPasses = 10;
constexpr int kTukeyPasses = 15;
constexpr int kFinalPasses = 20;
// Metres a pass may still move the estimate when a phase ends.
constexpr double kCoarseMove = 0.1;
constexpr double kFineMove = 0.01;
// Smaller eigenvalue of the mean of n n^T over the used lines below which
// they count as nearly parallel (about +-6 degrees of spread).
constexpr double kNearlyParallel = 0.01;
constexpr double kCoverage = 0.95;
// A line's leverage counts up to this in the covariance (1 / (1 - h)^2).
constexpr double kMostLeverage = 0.8;
// More of the main-lobe lines set aside than this, or used lines scattered
// wider than this (RMS), and the fit is no longer called good.
constexpr double kGoodRejectedShare = 0.2;
constexpr double kGoodScatterDegrees = 10;
// Centre fallback: observations this close to the strongest level, at most this many.
constexpr int kCentreLevelSpan = 3;
constexpr size_t kCentreMaximum = 10;
// A transmitter ahead of the drive: the main-lobe bearings within this of
// their common direction agree with it; at least this share of them must
// agree, and scatter about it by no more than this (RMS). The direction
// points ahead (this far from the drive's heading at most).
constexpr double kAheadAgreementDegrees = 20;
constexpr double kAheadLeastAgreeingShare = 0.6;
constexpr double kAheadScatterDegrees = 10;
constexpr double kAheadMostOffHeadingDegrees = 60;
constexpr int kAheadDirectionPasses = 3;

struct TLine
{
    int Index = 0;
    TPlanePoint Origin;
    // The measured bearing, radians, and its unit direction (east, north).
    double Bearing = 0;
    double Dx = 0;
    double Dy = 0;
    double LevelWeight = 0;
    double GuessedRange = 0;
    // Level weight times robust weight of the current pass.
    double Weight = 0;
    // Measured minus computed bearing at the current estimate (UpdateResiduals).
    double Residual = 0;
    bool SideLobe = false;
    bool Inlier = true;
};

double Square(double value)
{
    return value * value;
}

// Measured minus computed bearing towards p, in -pi..pi.
double AngleResidual(const TLine& line, const TPlanePoint& p)
{
    const double towards = std::atan2(p.X - line.Origin.X, p.Y - line.Origin.Y);
    return std::remainder(line.Bearing - towards, 2 * std::numbers::pi);
}

// The residuals at p, once per pass for all that use them.
void UpdateResiduals(std::vector<TLine>& lines, const TPlanePoint& p)
{
    for (TLine& line : lines)
        if (!line.SideLobe)
            line.Residual = AngleResidual(line, p);
}

// 2 x 2 symmetric matrix.
struct TSym
{
    double Xx = 0;
    double Xy = 0;
    double Yy = 0;

    // Adds w a a^T.
    void Add(double w, double ax, double ay)
    {
        Xx += w * ax * ax;
        Xy += w * ax * ay;
        Yy += w * ay * ay;
    }
    double Determinant() const { return Xx * Yy - Xy * Xy; }
    double Smaller() const { return (Xx + Yy) / 2 - std::sqrt(Square((Xx - Yy) / 2) + Xy * Xy); }
};

// The first guess: the point nearest to every line in the weighted
// least-squares sense (linear; ranges guessed from the level).
bool PseudoLinear(const std::vector<TLine>& lines, TPlanePoint& p)
{
    TSym m;
    double bx = 0;
    double by = 0;
    for (const TLine& line : lines) {
        if (line.Weight <= 0)
            continue;
        const double nx = line.Dy;
        const double ny = -line.Dx;
        const double w = line.Weight;
        const double offset = nx * line.Origin.X + ny * line.Origin.Y;
        m.Add(w, nx, ny);
        bx += w * nx * offset;
        by += w * ny * offset;
    }
    const double determinant = m.Determinant();
    if (!(determinant > 0) || m.Smaller() <= 1e-12 * (m.Xx + m.Yy))
        return false;
    p = { (m.Yy * bx - m.Xy * by) / determinant, (m.Xx * by - m.Xy * bx) / determinant };
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

// How the bearing from the line's origin to p changes with p: (dy, -dx) / r^2.
void Jacobian(const TLine& line, const TPlanePoint& p, double& jx, double& jy)
{
    const double dx = p.X - line.Origin.X;
    const double dy = p.Y - line.Origin.Y;
    const double r2 = dx * dx + dy * dy + kRangeFloor * kRangeFloor;
    jx = dy / r2;
    jy = -dx / r2;
}

// What the fit needs of the lines of weight > 0 at p: the information
// J^T W J and the gradient J^T W e, with the current residuals.
struct TSums
{
    TSym Information;
    double Gx = 0;
    double Gy = 0;
    int Used = 0;
};

// Calls visit(line, jx, jy) for each line of weight > 0 with its Jacobian at p.
template <typename Visit>
void ForEachUsedLine(const std::vector<TLine>& lines, const TPlanePoint& p, Visit visit)
{
    for (const TLine& line : lines) {
        if (line.Weight <= 0)
            continue;
        double jx = 0;
        double jy = 0;
        Jacobian(line, p, jx, jy);
        visit(line, jx, jy);
    }
}

TSums Sums(const std::vector<TLine>& lines, const TPlanePoint& p)
{
    TSums sums;
    ForEachUsedLine(lines, p, [&](const TLine& line, double jx, double jy) {
        sums.Information.Add(line.Weight, jx, jy);
        sums.Gx += line.Weight * jx * line.Residual;
        sums.Gy += line.Weight * jy * line.Residual;
        ++sums.Used;
    });
    return sums;
}

// One Gauss-Newton step on the weighted bearing residuals (current at p);
// false when the lines no longer fix a point.
bool Step(const std::vector<TLine>& lines, TPlanePoint& p, double& moved)
{
    const TSums sums = Sums(lines, p);
    const TSym& m = sums.Information;
    const double gx = sums.Gx;
    const double gy = sums.Gy;
    const double determinant = m.Determinant();
    if (!(determinant > 0))
        return false;
    const double stepX = (m.Yy * gx - m.Xy * gy) / determinant;
    const double stepY = (m.Xx * gy - m.Xy * gx) / determinant;
    if (!std::isfinite(stepX) || !std::isfinite(stepY))
        return false;
    p.X += stepX;
    p.Y += stepY;
    moved = std::hypot(stepX, stepY);
    return true;
}

// Median of |residual| * sqrt(level weight) over the lines that may count, as a
// standard deviation.
double RobustScale(const std::vector<TLine>& lines, std::vector<double>& scratch)
{
    scratch.clear();
    for (const TLine& line : lines)
        if (!line.SideLobe)
            scratch.push_back(std::abs(line.Residual) * std::sqrt(line.LevelWeight));
    if (scratch.empty())
        return 0;
    auto middle = scratch.begin() + static_cast<std::ptrdiff_t>(scratch.size() / 2);
    std::nth_element(scratch.begin(), middle, scratch.end());
    return kMadToSigma * *middle;
}

enum class TRobustness { Huber, Tukey };

void Reweight(std::vector<TLine>& lines, TRobustness robustness, std::vector<double>& scratch)
{
    // A floor for exact data, where the residuals are only the rounding of
    // whole-degree azimuths (up to half a degree).
    const double scale = std::max(RobustScale(lines, scratch), 0.5 * kDegree);
    for (TLine& line : lines) {
        if (line.SideLobe)
            continue;
        const double residual = line.Residual;
        const double u = std::abs(residual) * std::sqrt(line.LevelWeight) / scale;
        // More than a right angle off: the estimate lies behind the antenna.
        line.Inlier
            = std::abs(residual) < std::numbers::pi / 2 && (robustness == TRobustness::Huber || u < kTukeyC);
        double robust = 0;
        if (line.Inlier)
            robust = robustness == TRobustness::Huber ? std::min(1.0, kHuberK / u)
                                                      : Square(1 - Square(u / kTukeyC));
        line.Weight = line.LevelWeight * robust;
    }
}

// 2·F(2, dof) at the coverage level, in closed form.
double EllipseScale(int dof)
{
    return dof * (std::pow(1 - kCoverage, -2.0 / dof) - 1);
}

// How the used lines fit: their scatter against the robust scale of every
// main-lobe line, and the share of main-lobe lines set aside.
struct TFitSpread
{
    // RMS of the used lines' level-weighted residuals, radians.
    double Scatter = 0;
    double RobustScale = 0;
    double RejectedShare = 0;
};

TFitSpread FitSpreadOf(const std::vector<TLine>& lines)
{
    TFitSpread spread;
    double sum = 0;
    int used = 0;
    int mainLobe = 0;
    for (const TLine& line : lines) {
        if (line.SideLobe)
            continue;
        ++mainLobe;
        if (line.Weight <= 0)
            continue;
        sum += Square(line.Residual) * line.LevelWeight;
        ++used;
    }
    std::vector<double> scratch;
    spread.Scatter = used > 0 ? std::sqrt(sum / used) : 0;
    spread.RobustScale = RobustScale(lines, scratch);
    spread.RejectedShare = mainLobe > 0 ? static_cast<double>(mainLobe - used) / mainLobe : 0;
    return spread;
}

// How much wider the ellipse must be than the used lines' own residuals
// say. Lines set aside leave the used ones looking tidier than the bearings
// were (the cut takes the tails away, and a late heading that passed it
// still pulls to one side): the ellipse widens by the robust scale of all
// main-lobe lines over the used lines' scatter, and by 1 / (1 - share set aside).
double Inflation(const TFitSpread& spread)
{
    const double tails = spread.Scatter > 0 ? std::max(1.0, spread.RobustScale / spread.Scatter) : 1.0;
    return tails / (1 - std::min(0.5, spread.RejectedShare));
}

void PutEllipse(TTransmitterEstimate& estimate, std::vector<TLine>& lines, const TPlanePoint& p)
{
    // Sandwich covariance M^-1 (sum w^2 e^2 / (1 - h)^2 j j^T) M^-1 from the
    // residuals themselves, so it stays honest when the level weights are
    // not the lines' true precision; the leverage h of each line makes up
    // for the residual its own pull hid (few lines, lines close to the
    // transmitter), n/(n-2) for the two fitted coordinates.
    UpdateResiduals(lines, p);
    const TSums sums = Sums(lines, p);
    const int used = sums.Used;
    const int dof = used - 2;
    const TSym& m = sums.Information;
    const double determinant = m.Determinant();
    const TSym inverse { m.Yy / determinant, -m.Xy / determinant, m.Xx / determinant };
    TSym spread;
    ForEachUsedLine(lines, p, [&](const TLine& line, double jx, double jy) {
        const double leverage = line.Weight
            * (jx * (inverse.Xx * jx + inverse.Xy * jy) + jy * (inverse.Xy * jx + inverse.Yy * jy));
        const double hidden = 1 / Square(1 - std::min(kMostLeverage, leverage));
        spread.Add(Square(line.Weight * line.Residual) * hidden, jx, jy);
    });
    // inverse * spread * inverse
    const double ax = inverse.Xx * spread.Xx + inverse.Xy * spread.Xy;
    const double ay = inverse.Xx * spread.Xy + inverse.Xy * spread.Yy;
    const double bx = inverse.Xy * spread.Xx + inverse.Yy * spread.Xy;
    const double by = inverse.Xy * spread.Xy + inverse.Yy * spread.Yy;
    const double small = static_cast<double>(used) / dof;
    const double cxx = small * (ax * inverse.Xx + ay * inverse.Xy);
    const double cxy = small * (ax * inverse.Xy + ay * inverse.Yy);
    const double cyy = small * (bx * inverse.Xy + by * inverse.Yy);
    const double mean = (cxx + cyy) / 2;
    const double radius = std::sqrt(Square((cxx - cyy) / 2) + cxy * cxy);
    const double scale = EllipseScale(dof) * Square(Inflation(FitSpreadOf(lines)));
    estimate.SemiMajor = std::sqrt(std::max(0.0, scale * (mean + radius)));
    estimate.SemiMinor = std::sqrt(std::max(0.0, scale * (mean - radius)));
    // The larger eigenvector's angle from east, counter-clockwise, as a bearing in 0..180.
    const double angle = 0.5 * std::atan2(2 * cxy, cxx - cyy);
    double bearing = std::fmod(90 - angle / kDegree, 180.0);
    if (bearing < 0)
        bearing += 180;
    estimate.MajorAxisBearing = bearing;
}

// Spread of the used lines' directions: 0 for parallel lines, 0.5 at most.
double DirectionSpread(const std::vector<TLine>& lines)
{
    TSym m;
    int used = 0;
    for (const TLine& line : lines) {
        if (line.Weight <= 0)
            continue;
        m.Add(1, line.Dy, -line.Dx);
        ++used;
    }
    if (used == 0)
        return 0;
    m.Xx /= used;
    m.Xy /= used;
    m.Yy /= used;
    return m.Smaller();
}

// Lines heard well below their neighbours' strongest level pointed away from
// the transmitter.
void SetAsideSideLobes(std::vector<TLine>& lines, const std::vector<TBearingObservation>& observations)
{
    const int count = static_cast<int>(lines.size());
    auto level
        = [&](int i) { return observations[static_cast<size_t>(lines[static_cast<size_t>(i)].Index)].Level; };
    for (int i = 0; i < count; ++i) {
        int strongest = level(i);
        for (int j = std::max(0, i - kNeighbours); j <= std::min(count - 1, i + kNeighbours); ++j)
            strongest = std::max(strongest, level(j));
        TLine& line = lines[static_cast<size_t>(i)];
        line.SideLobe = level(i) < strongest - kMainLobeSpan;
        line.Inlier = !line.SideLobe;
        line.Weight
            = line.SideLobe ? 0 : line.LevelWeight / (Square(line.GuessedRange) + Square(kRangeFloor));
    }
}

TPlanePoint StrongestCentre(const std::vector<TBearingObservation>& observations, const TLocalFrame& frame)
{
    std::vector<const TBearingObservation*> strongest;
    for (const TBearingObservation& observation : observations)
        strongest.push_back(&observation);
    std::stable_sort(strongest.begin(), strongest.end(),
        [](const TBearingObservation* a, const TBearingObservation* b) { return a->Level > b->Level; });
    const int top = strongest.front()->Level;
    TPlanePoint centre;
    double total = 0;
    for (size_t i = 0; i < strongest.size() && i < kCentreMaximum; ++i) {
        if (strongest[i]->Level < top - kCentreLevelSpan)
            break;
        const double weight = std::pow(10.0, (strongest[i]->Level - top) / 10.0);
        const TPlanePoint p = frame.ToPlane(strongest[i]->Lat, strongest[i]->Lon);
        centre.X += weight * p.X;
        centre.Y += weight * p.Y;
        total += weight;
    }
    centre.X /= total;
    centre.Y /= total;
    return centre;
}

std::vector<TLine> BearingLines(
    const std::vector<TBearingObservation>& observations, int strongestLevel, const TLocalFrame& frame)
{
    std::vector<TLine> lines;
    for (size_t i = 0; i < observations.size(); ++i) {
        const TBearingObservation& observation = observations[i];
        if (!HasBearing(observation.Azimut))
            continue;
        TLine line;
        line.Index = static_cast<int>(i);
        line.Origin = frame.ToPlane(observation.Lat, observation.Lon);
        line.Bearing = BearingDegrees(observation.Azimut) * kDegree;
        line.Dx = std::sin(line.Bearing);
        line.Dy = std::cos(line.Bearing);
        const double below = strongestLevel - observation.Level;
        line.LevelWeight = std::max(kLeastLevelWeight, std::pow(10.0, -below / kLevelWeightDbPerDecade));
        line.GuessedRange = kGuessedNearRange * std::pow(10.0, below / kDbPerDecadeOfRange);
        lines.push_back(line);
    }
    return lines;
}

// A transmitter ahead of the drive's end: the common direction of the
// main-lobe bearings and the lines that agree with it.
struct TAheadDirection
{
    double Bearing = 0;
    std::vector<const TLine*> Agreeing;
};

// Level-weighted mean direction of the lines within the agreement of
// around (all lines without one), radians; nothing when none is.
std::optional<double> MeanDirection(const std::vector<const TLine*>& lines, std::optional<double> around)
{
    double east = 0;
    double north = 0;
    for (const TLine* line : lines) {
        if (around
            && std::abs(std::remainder(line->Bearing - *around, 2 * std::numbers::pi))
                > kAheadAgreementDegrees * kDegree)
            continue;
        east += line->LevelWeight * line->Dx;
        north += line->LevelWeight * line->Dy;
    }
    if (east == 0 && north == 0)
        return std::nullopt;
    return std::atan2(east, north);
}

// Whether the level rises along the drive to its end: the least-squares
// slope of the level against the order heard is upwards.
bool LevelRisesToTheEnd(
    const std::vector<const TLine*>& lines, const std::vector<TBearingObservation>& observations)
{
    const auto level = [&](size_t i) { return observations[static_cast<size_t>(lines[i]->Index)].Level; };
    const double count = static_cast<double>(lines.size());
    const double meanOrder = (count - 1) / 2;
    double meanLevel = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        meanLevel += level(i) / count;
    double slope = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        slope += (static_cast<double>(i) - meanOrder) * (level(i) - meanLevel);
    return slope > 0;
}

// The main-lobe bearings agree on one direction, it points ahead of the drive
// and the level rises along the drive to its end; nothing otherwise.
std::optional<TAheadDirection> AheadOfDrive(const std::vector<TLine>& lines,
    const std::vector<TBearingObservation>& observations, const TPlanePoint& end)
{
    std::vector<const TLine*> mainLobe;
    for (const TLine& line : lines)
        if (!line.SideLobe)
            mainLobe.push_back(&line);
    if (mainLobe.size() < static_cast<size_t>(kMinimumBearings)
        || !LevelRisesToTheEnd(mainLobe, observations))
        return std::nullopt;
    // The mean of all, then of those that agree with it: reflections fall away.
    std::optional<double> direction = MeanDirection(mainLobe, std::nullopt);
    for (int pass = 0; pass < kAheadDirectionPasses && direction; ++pass)
        direction = MeanDirection(mainLobe, direction);
    if (!direction)
        return std::nullopt;
    TAheadDirection ahead;
    double scatter = 0;
    for (const TLine* line : mainLobe) {
        const double off = std::remainder(line->Bearing - *direction, 2 * std::numbers::pi);
        if (std::abs(off) > kAheadAgreementDegrees * kDegree)
            continue;
        ahead.Agreeing.push_back(line);
        scatter += Square(off);
    }
    const double agreeing = static_cast<double>(ahead.Agreeing.size());
    if (agreeing < kAheadLeastAgreeingShare * static_cast<double>(mainLobe.size())
        || std::sqrt(scatter / agreeing) > kAheadScatterDegrees * kDegree)
        return std::nullopt;
    // The drive's heading: from the first main-lobe line's place to the end.
    const TPlanePoint& start = mainLobe.front()->Origin;
    if (std::hypot(end.X - start.X, end.Y - start.Y) < kRangeFloor)
        return std::nullopt;
    const double heading = std::atan2(end.X - start.X, end.Y - start.Y);
    if (std::abs(std::remainder(*direction - heading, 2 * std::numbers::pi))
        > kAheadMostOffHeadingDegrees * kDegree)
        return std::nullopt;
    ahead.Bearing = *direction;
    return ahead;
}

void PutAhead(TTransmitterEstimate& estimate, const TAheadDirection& ahead, const std::vector<TLine>& lines)
{
    estimate.Kind = TEstimateKind::AheadOfDrive;
    estimate.Quality = TEstimateQuality::NearlyParallel;
    const double degrees = ahead.Bearing / kDegree;
    estimate.AheadBearing = degrees < 0 ? degrees + 360 : degrees;
    estimate.UsedBearings.clear();
    for (const TLine* line : ahead.Agreeing)
        estimate.UsedBearings.push_back(line->Index);
    estimate.BearingsUsed = static_cast<int>(ahead.Agreeing.size());
    estimate.BearingsRejected = static_cast<int>(lines.size()) - estimate.BearingsUsed;
}

// Gauss-Newton passes until the estimate moves less than the tolerance;
// weigh sets the weights from the current residuals before each step.
template <typename Weigh>
bool Iterate(std::vector<TLine>& lines, TPlanePoint& p, int passes, double tolerance, Weigh weigh)
{
    for (int pass = 0; pass < passes; ++pass) {
        UpdateResiduals(lines, p);
        weigh();
        double moved = 0;
        if (!Step(lines, p, moved))
            return false;
        if (moved < tolerance)
            break;
    }
    return true;
}

// The robust fit; false when the lines fix no point.
bool FitBearings(std::vector<TLine>& lines, TPlanePoint& p)
{
    std::vector<double> scratch;
    scratch.reserve(lines.size());
    if (!PseudoLinear(lines, p))
        return false;
    // The linear guess refined without robust weights, then reflections set
    // aside: Huber first (it cannot lose the way), Tukey from there.
    const auto plain = [&] {
        for (TLine& line : lines)
            line.Weight = line.Inlier ? line.LevelWeight : 0;
    };
    return Iterate(lines, p, kStartPasses, kCoarseMove, plain)
        && Iterate(lines, p, kHuberPasses, kCoarseMove, [&] { Reweight(lines, TRobustness::Huber, scratch); })
        && Iterate(lines, p, kTukeyPasses, kFineMove, [&] { Reweight(lines, TRobustness::Tukey, scratch); })
        // The inliers once more without robust weights, for an honest covariance.
        && Iterate(lines, p, kFinalPasses, kFineMove, plain);
}

} // namespace

TTransmitterEstimate LocateTransmitter(const std::vector<TBearingObservation>& observations)
{
    TTransmitterEstimate estimate;
    if (observations.empty())
        return estimate;

    const auto strongest = std::max_element(observations.begin(), observations.end(),
        [](const TBearingObservation& a, const TBearingObservation& b) { return a.Level < b.Level; });
    const TLocalFrame frame(strongest->Lat, strongest->Lon);
    std::vector<TLine> lines = BearingLines(observations, strongest->Level, frame);
    SetAsideSideLobes(lines, observations);

    TPlanePoint point;
    const auto mainLobe
        = std::count_if(lines.begin(), lines.end(), [](const TLine& line) { return !line.SideLobe; });
    bool fixed = mainLobe >= kMinimumBearings && FitBearings(lines, point);
    if (mainLobe >= kMinimumBearings) {
        for (const TLine& line : lines) {
            if (line.Inlier) {
                ++estimate.BearingsUsed;
                estimate.UsedBearings.push_back(line.Index);
            }
        }
        estimate.BearingsRejected = static_cast<int>(lines.size()) - estimate.BearingsUsed;
    }
    fixed = fixed && estimate.BearingsUsed >= kMinimumBearings;

    // Lines that cross at no clear point may all point ahead of the drive.
    const TPlanePoint end = frame.ToPlane(observations.back().Lat, observations.back().Lon);
    const std::optional<TAheadDirection> ahead = fixed && DirectionSpread(lines) >= kNearlyParallel
        ? std::nullopt
        : AheadOfDrive(lines, observations, end);
    if (ahead) {
        PutAhead(estimate, *ahead, lines);
        point = end;
    } else if (fixed) {
        estimate.Kind = TEstimateKind::Bearings;
        PutEllipse(estimate, lines, point);
        const TFitSpread spread = FitSpreadOf(lines);
        if (DirectionSpread(lines) < kNearlyParallel)
            estimate.Quality = TEstimateQuality::NearlyParallel;
        else if (spread.RejectedShare > kGoodRejectedShare || spread.Scatter > kGoodScatterDegrees * kDegree)
            estimate.Quality = TEstimateQuality::Scattered;
        else
            estimate.Quality = TEstimateQuality::Good;
    } else {
        estimate.Kind = TEstimateKind::StrongestCentre;
        estimate.Quality = estimate.BearingsUsed < kMinimumBearings ? TEstimateQuality::TooFewBearings
                                                                    : TEstimateQuality::NearlyParallel;
        point = StrongestCentre(observations, frame);
    }
    frame.ToDegrees(point, estimate.Lat, estimate.Lon);

    double nearest = std::numeric_limits<double>::max();
    for (const TBearingObservation& observation : observations) {
        const TPlanePoint p = frame.ToPlane(observation.Lat, observation.Lon);
        nearest = std::min(nearest, std::hypot(p.X - point.X, p.Y - point.Y));
    }
    estimate.NearestObservationMetres = nearest;
    return estimate;
}
