#pragma once

#include "map/TPoi.h"

#include "map/TObjectListModel.h"

// The rows of "Oblíbené body": shown (a green or red dot), symbol (the
// picture, or a dot of the point's size and colour), name, description,
// coordinates.
class TPoiListModel : public TObjectListModel<TPoi, 5>
{
public:
    enum TColumn { colZobrazit, colSymbol, colNazev, colPopis, colSouradnice, colCount };

    explicit TPoiListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

};

// A small round dot for a list cell.
QImage ListDot(const QColor& color, int radius);
