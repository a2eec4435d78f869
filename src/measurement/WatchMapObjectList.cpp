/*
 * Keeps the watch list's map points in a vector and matches names case-insensitively. BeginUpdate
 * and EndUpdate do nothing. A point added under a name that already exists is kept as a second
 * point. SetVisible and Delete then act on every point with that name, while Exists and IsVisible
 * look only at the first match.
 */
#include "WatchMapObjectList.h"

#include <algorithm>

namespace {
bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

void WatchMapObjectList::BeginUpdate()
{
}

void WatchMapObjectList::EndUpdate()
{
}

void WatchMapObjectList::AddPoint(const QString& name, double latitude, double longitude, const TMapPointLook& look)
{
    // New points start visible. There is no check for an existing name.
    FPoints.push_back({ name, latitude, longitude, look, true });
}

const WatchMapObjectList::TPoint* WatchMapObjectList::Find(const QString& name) const
{
    const auto found = std::find_if(FPoints.begin(), FPoints.end(),
                                    [&](const TPoint& point) { return SameName(point.Name, name); });
    return found == FPoints.end() ? nullptr : &*found;
}

bool WatchMapObjectList::Exists(const QString& name) const
{
    return Find(name) != nullptr;
}

bool WatchMapObjectList::IsVisible(const QString& name) const
{
    const TPoint* point = Find(name);
    // An unknown name reports not visible.
    return point && point->Visible;
}

bool WatchMapObjectList::SetVisible(const QString& name, bool visible)
{
    bool found = false;
    for (TPoint& point : FPoints)
        if (SameName(point.Name, name)) {
            point.Visible = visible;
            found = true;
        }
    return found;
}

void WatchMapObjectList::Delete(const QString& name)
{
    // Every case-insensitive match is removed. An unknown name leaves the list unchanged.
    std::erase_if(FPoints, [&](const TPoint& point) { return SameName(point.Name, name); });
}

void WatchMapObjectList::ClearGeneralObjects()
{
    FPoints.clear();
}

const std::vector<WatchMapObjectList::TPoint>& WatchMapObjectList::Points() const
{
    return FPoints;
}
