#pragma once

#include "IWatchMapObjects.h"

#include <vector>

// The watch list's points kept as a plain list, without drawing; stands in
// for the map until one is attached.
class WatchMapObjectList : public IWatchMapObjects
{
public:
    struct TPoint
    {
        QString Name;
        double Latitude = 0;
        double Longitude = 0;
        TMapPointLook Look;
        bool Visible = true;
    };

    void BeginUpdate() override;
    void EndUpdate() override;
    void AddPoint(const QString& name, double latitude, double longitude, const TMapPointLook& look) override;
    bool Exists(const QString& name) const override;
    bool IsVisible(const QString& name) const override;
    bool SetVisible(const QString& name, bool visible) override;
    void Delete(const QString& name) override;
    void ClearGeneralObjects() override;

    const std::vector<TPoint>& Points() const;

private:
    const TPoint* Find(const QString& name) const;

    std::vector<TPoint> FPoints;
};
