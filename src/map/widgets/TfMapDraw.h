#pragma once

#include "map/widgets/TfDrawAdd.h"
#include "map/widgets/TfObjectList.h"

#include <optional>

class TMapDrawListModel;

// "Kresby v mapě": the drawings of the folder draw, edited as copies and
// written back by "Uložit"; new drawings are azimuth lines.
class TfMapDraw : public TfObjectList
{
    Q_OBJECT

public:
    // points: the named positions of the drawing dialog; gpsFix prefills a
    // new line's start.
    TfMapDraw(bool showOnMap, const QList<TNamedPosition>& points, const std::optional<TNamedPosition>& gpsFix,
        QWidget* parent = nullptr);

    TMapDrawListModel& Model() { return *FModel; }

protected:
    bool AddItem() override;
    bool EditItem(int row) override;
    void DeleteItem(int row) override;
    void SaveItems() override;

private:
    TMapDrawListModel* FModel;
    QList<TNamedPosition> FPoints;
    std::optional<TNamedPosition> FGpsFix;
};
