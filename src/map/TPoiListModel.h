#pragma once

#include "map/TPoi.h"

#include "map/TObjectListModel.h"

#include <QHash>
#include <QImage>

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

private:
    // Pictures by path, loaded once while the list is open; a null image
    // for a file that does not load.
    mutable QHash<QString, QImage> FPictures;
};

// A small round dot for a list cell.
QImage ListDot(const QColor& color, int radius);
// The dot of a "zobrazit" cell: green when shown, red when not.
QImage ShownDot(bool shown);
