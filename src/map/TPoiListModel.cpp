#include "TPoiListModel.h"

#include "core/Coordinates.h"
#include "core/Translation.h"
#include "core/ValueText.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>

QImage ListDot(const QColor& color, int radius)
{
    const int side = 2 * radius + 2;
    QImage dot(side, side, QImage::Format_ARGB32_Premultiplied);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(color);
    painter.drawEllipse(QPointF(side / 2.0, side / 2.0), radius, radius);
    return dot;
}

TPoiListModel::TPoiListModel(QObject* parent)
    : TObjectListModel(parent)
{
}

QVariant TPoiListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= FItems.size())
        return {};
    const TPoi& point = FItems[index.row()];
    if (role == Qt::DecorationRole) {
        if (index.column() == colZobrazit)
            return ListDot(point.Zobrazovat ? QColor(0, 160, 0) : QColor(220, 0, 0), 5);
        if (index.column() == colSymbol) {
            const QString picture = point.PicturePath();
            QImage image;
            if (point.ObrazekZeSouboru && QFileInfo(picture).isFile() && image.load(picture))
                return image;
            return ListDot(HexTextToColor(point.BodBarva, QColor(255, 0, 0)), std::clamp(point.BodVelikost, 1, 30));
        }
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case colNazev:
        return point.Nazev;
    case colPopis:
        return point.Popis;
    case colSouradnice:
        return LatitudeToText(point.Lat) + QStringLiteral(", ") + LongitudeToText(point.Lon);
    default:
        return {};
    }
}

QVariant TPoiListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const titles[colCount] = { "zobrazit", "symbol", "název", "popis", "souřadnice" };
    return TrText(QString::fromUtf8(titles[section]));
}
