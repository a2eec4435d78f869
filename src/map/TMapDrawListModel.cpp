/*
 * Supplies the table rows of map drawings from FItems to a Qt view. data routes each role: a shown
 * dot for the first column, the drawing's colour as the background of the colour column, and text
 * from Text for display. Text fills the columns every kind has, then the size columns, which only
 * the kinds that use them fill. headerData translates fixed column titles.
 */
#include "TMapDrawListModel.h"

#include "core/Coordinates.h"
#include "core/Translation.h"
#include "core/ValueText.h"
#include "map/TPoiListModel.h"

#include <QImage>

TMapDrawListModel::TMapDrawListModel(QObject* parent)
    : TObjectListModel(parent)
{
}

QString TMapDrawListModel::Text(const TMapDraw& drawing, int column) const
{
    const TMapObjectDrawKind kind = drawing.Druh;
    const bool known = kind == modkLine || kind == modkCircle || kind == modkRectangle;
    // Kind, coordinates, name and description are filled for every drawing, whatever its kind.
    switch (column) {
    case colDruh:
        return kind == modkLine ? TrText(QString::fromUtf8("přímka"))
            : kind == modkCircle ? TrText(QString::fromUtf8("kružnice"))
            : kind == modkRectangle ? TrText(QString::fromUtf8("obdélník"))
                                    : QStringLiteral("?");
    case colSouradnice:
        return LatitudeToText(drawing.Lat) + QStringLiteral(", ") + LongitudeToText(drawing.Lon);
    case colNazev:
        return drawing.Nazev;
    case colPopis:
        return drawing.Popis;
    default:
        break;
    }
    // For a drawing of unknown kind, every other column, including the shown and colour columns,
    // reads "?".
    if (!known)
        return QStringLiteral("?");
    switch (column) {
    case colZoom:
        return kind == modkLine ? QString() : QString::number(drawing.Zoom);
    case colAzimut:
        // Lines store a screen angle, so it is turned back into an azimuth for display: a stored
        // 270 shows as 360.
        return kind == modkLine ? QString::number(ScreenAngleToAzimuth(drawing.Angle)) : QString();
    case colPolomer:
        return kind == modkCircle ? QString::number(drawing.Radius) : QString();
    case colSirka:
        return kind == modkRectangle ? QString::number(drawing.Width) : QString();
    case colVyska:
        return kind == modkRectangle ? QString::number(drawing.Height) : QString();
    default:
        return {};
    }
}

QVariant TMapDrawListModel::data(const QModelIndex& index, int role) const
{
    // Rows beyond the item list give an empty value instead of indexing past it.
    if (!index.isValid() || index.row() >= FItems.size())
        return {};
    const TMapDraw& drawing = FItems[index.row()];
    if (role == Qt::DecorationRole && index.column() == colZobrazit)
        return ShownDot(drawing.Zobrazovat);
    if (role == Qt::BackgroundRole && index.column() == colBarva)
        return HexTextToColor(drawing.Barva, QColor(255, 0, 0));
    if (role == Qt::DisplayRole)
        return Text(drawing, index.column());
    return {};
}

QVariant TMapDrawListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The titles follow the TColumn order, so the section number indexes them directly.
    static const char* const titles[colCount] = { "zobrazit", "druh", "barva", "souřadnice", "zoom", "azimut",
        "poloměr", "šířka", "výška", "název", "popis" };
    return TrText(QString::fromUtf8(titles[section]));
}
