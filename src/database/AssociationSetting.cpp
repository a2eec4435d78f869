/*
 * Parses the association setting text and converts a distance into a search window in degrees.
 */
#include "database/AssociationSetting.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Equatorial circumference in metres.
constexpr double kEquatorMeters = 40075016.686;
constexpr double kDegreesToRadians = 0.017453292519943295769;

int Bounded(const QString& text, int minimum, int maximum, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // For example, "50000" with the range 10..30000 gives 30000, and "abc" gives the fallback.
    return ok ? std::clamp(value, minimum, maximum) : fallback;
}

} // namespace

TAssociationSetting TAssociationSetting::Parse(const QString& text)
{
    QStringList items = text.split(u';');
    // The stored form ends with ";", which closes the last item.
    if (!items.isEmpty() && items.last().isEmpty())
        items.removeLast();
    TAssociationSetting setting;
    if (items.size() != 3)
        return setting;
    setting.DistanceMeters = Bounded(items[0], 10, 30000, setting.DistanceMeters);
    setting.Days = Bounded(items[1], 0, 365, setting.Days);
    // Any third item other than "0" turns the association on.
    setting.On = items[2].trimmed() != QStringLiteral("0");
    return setting;
}

double AssociationToleranceDegrees(int distanceMeters, double latitudeMagnitude)
{
    // For example, 500 m at latitude 0 gives about 111319.5 m per degree, so about 0.00449°. At
    // 60° the cosine is 0.5, so about 0.00898°.
    const double metersPerDegree = std::cos(latitudeMagnitude * kDegreesToRadians) * kEquatorMeters / 360;
    return distanceMeters / metersPerDegree;
}
