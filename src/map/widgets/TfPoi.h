#pragma once

#include "map/IMapPointSource.h"
#include "map/widgets/TfDrawAdd.h"
#include "map/widgets/TfObjectList.h"

#include <optional>

class TPoiListModel;

// "Oblíbené body": the favourite points of the folder poi, edited as copies
// and written back by "Uložit".
class TfPoi : public TfObjectList
{
    Q_OBJECT

public:
    // newLook: how a new point starts; gpsFix prefills a new point's position.
    TfPoi(bool showOnMap, const TMapPointStyle& newLook, const std::optional<TNamedPosition>& gpsFix,
        QWidget* parent = nullptr);

    TPoiListModel& Model() { return *FModel; }

protected:
    bool AddItem() override;
    bool EditItem(int row) override;
    void DeleteItem(int row) override;
    void SaveItems() override;

private:
    TPoiListModel* FModel;
    TMapPointStyle FNewLook;
    std::optional<TNamedPosition> FGpsFix;
};
