#pragma once

#include "measurement/IWatchMapObjects.h"

class TSimpleOsmMap;

// The watch list's points on the map: general objects named and labelled by
// their MAC. Lookups go through the map's name index.
class TWatchMapObjects : public IWatchMapObjects
{
public:
    explicit TWatchMapObjects(TSimpleOsmMap& map);

    void BeginUpdate() override;
    void EndUpdate() override;
    void AddPoint(const QString& name, double latitude, double longitude, const TMapPointLook& look) override;
    bool Exists(const QString& name) const override;
    bool IsVisible(const QString& name) const override;
    bool SetVisible(const QString& name, bool visible) override;
    void Delete(const QString& name) override;
    void ClearGeneralObjects() override;

private:
    TSimpleOsmMap& FMap;
    int FUpdates = 0;
};
