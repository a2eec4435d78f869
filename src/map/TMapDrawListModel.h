#pragma once

#include "map/TMapDraw.h"

#include "map/TObjectListModel.h"

// The rows of "Kresby v mapě": shown, kind, colour, coordinates, and the
// sizes each kind uses (zoom, azimuth of a line, radius, width, height),
// name and description.
class TMapDrawListModel : public TObjectListModel<TMapDraw, 11>
{
public:
    enum TColumn
    {
        colZobrazit,
        colDruh,
        colBarva,
        colSouradnice,
        colZoom,
        colAzimut,
        colPolomer,
        colSirka,
        colVyska,
        colNazev,
        colPopis,
        colCount
    };

    explicit TMapDrawListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString Text(const TMapDraw& drawing, int column) const;
};
