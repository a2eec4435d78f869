/*
 * Presents favourite points as table rows: the shown column gets a green or red dot, the symbol
 * column the point's picture or a coloured dot of its size, and the other columns their texts,
 * under translated titles.
 */
#include "TPoiListModel.h"

#include "core/Coordinates.h"
#include "core/Translation.h"
#include "core/ValueText.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>

QImage ListDot(const QColor& color, int radius)
{
    // Two pixels over the diameter leave room for the antialiased outline: radius 5 gives a
    // 12-pixel square centred at 6,6.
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

QImage ShownDot(bool shown)
{
    // Built once and reused for every row.
    static const QImage shownDot = ListDot(QColor(0, 160, 0), 5);
    static const QImage hiddenDot = ListDot(QColor(220, 0, 0), 5);
    return shown ? shownDot : hiddenDot;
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
            return ShownDot(point.Zobrazovat);
        if (index.column() == colSymbol) {
            if (point.ObrazekZeSouboru) {
                const QString picture = point.PicturePath();
                auto found = FPictures.constFind(picture);
                // Each picture path is read once; a missing or unreadable file is stored as a null
                // picture, so later rows skip the file and fall back to the dot.
                if (found == FPictures.cend())
                    found = FPictures.insert(picture, QFileInfo(picture).isFile() ? QImage(picture) : QImage());
                if (!found->isNull())
                    return *found;
            }
            // An unreadable colour draws red here, and the size is clamped: BodVelikost 50 gives
            // radius 30, a 62-pixel dot.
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
