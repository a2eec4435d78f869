/*
 * Connects the map widget to the program's settings and to the poi and draw folders. The toggles
 * and menu captions flip settings fields and pass them straight to the map. ShowPoiPoints and
 * ShowDrawings each clear one object kind on the map and refill it from the files that load from
 * their folder. AddAzimuth and the two list dialogs write files or settings first and then call
 * those refresh methods, so the map follows the folder after each of them. The GPS fix comes from
 * a function set from outside and, together with the folder's points, feeds the dialogs' position
 * choices. The watched-device and estimate objects are built on the same map and only handed out.
 */
#include "TMapObjectCommands.h"

#include "core/Coordinates.h"
#include "core/ErrorLog.h"
#include "core/ProgramFolder.h"
#include "core/Translation.h"
#include "core/ValueText.h"
#include "core/widgets/MessageDialogs.h"
#include "map/MapObjectFile.h"
#include "map/SaveObjectFiles.h"
#include "map/TMapDraw.h"
#include "map/TPoi.h"
#include "map/widgets/MapPointAdding.h"
#include "map/widgets/TSimpleOsmMap.h"
#include "map/widgets/TfMapDraw.h"
#include "map/widgets/TfMapPoint.h"
#include "map/widgets/TfPoi.h"
#include "settings/TNastaveni.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

constexpr int kWatchZoom = 17;
constexpr int kAzimuthLineWidth = 3;
constexpr int kDrawingLineMeters = 600000;
const QColor kRed(255, 0, 0);

QString PoiFolder()
{
    return ProgramPath(QStringLiteral("poi"));
}

QString DrawFolder()
{
    return ProgramPath(QStringLiteral("draw"));
}

QString CaptionOf(const QString& name, const QString& description)
{
    // With an empty description the caption is only the name: "Tower" and "" give "Tower", while
    // "Tower" and "roof" give "Tower - roof".
    return description.isEmpty() ? name : QStringLiteral("%1 - %2").arg(name, description);
}

// The points that load from the poi files of the program's poi folder; both the map refresh and
// the dialogs' position choices use them.
QList<TPoi> ValidPoints()
{
    return LoadObjectFiles<TPoi>(PoiFolder(), QStringLiteral("poi"));
}

QList<TMapDraw> ValidDrawings()
{
    return LoadObjectFiles<TMapDraw>(DrawFolder(), QStringLiteral("drw"));
}

} // namespace

TMapObjectCommands::TMapObjectCommands(TNastaveni& settings, TSimpleOsmMap& map, QObject* parent)
    : QObject(parent)
    , FSettings(settings)
    , FMap(map)
    , FWatchObjects(map)
    , FEstimateObjects(map)
{
}

void TMapObjectCommands::ApplySettings()
{
    FMap.SetMergeMapObject(FSettings.MapMergePoints);
    FMap.SetShowObjectsLabel(FSettings.MapShowPointCaption);
    // Both object kinds are then rebuilt from their folders, each under its own settings switch.
    ShowPoiPoints();
    ShowDrawings();
}

void TMapObjectCommands::ToggleLabels()
{
    // The setting flips and goes straight to the map. It is not written with Save here, unlike the
    // list dialogs' switches.
    FSettings.MapShowPointCaption = !FSettings.MapShowPointCaption;
    FMap.SetShowObjectsLabel(FSettings.MapShowPointCaption);
}

void TMapObjectCommands::ToggleMerge()
{
    FSettings.MapMergePoints = !FSettings.MapMergePoints;
    FMap.SetMergeMapObject(FSettings.MapMergePoints);
}

void TMapObjectCommands::UpdateMenuCaptions(QAction* gps, QAction* labels, QAction* merge) const
{
    // Each caption names the action the next press would take. While a setting is on, it offers to
    // hide or separate; while it is off, to show or merge.
    gps->setText(TrText(FSettings.MapShowGps ? QStringLiteral("Skryj polohu GPS [CTRL + G]")
                                             : QStringLiteral("Zobraz polohu GPS [CTRL + G]")));
    labels->setText(TrText(FSettings.MapShowPointCaption ? QString::fromUtf8("Skryj popisky bodů [CTRL + L]")
                                                         : QString::fromUtf8("Zobraz popisky bodů [CTRL + L]")));
    merge->setText(TrText(FSettings.MapMergePoints ? QString::fromUtf8("Zobrazit body samostatně [CTRL + M]")
                                                   : QString::fromUtf8("Slučovat blízké body [CTRL + M]")));
}

void TMapObjectCommands::ClearPoints()
{
    // Only general objects go; favourite points (mokPOI) and drawings (mokDraw) stay on the map.
    FMap.ClearMapObjectList(mokGeneral);
}

std::optional<TNamedPosition> TMapObjectCommands::GpsFix() const
{
    // With no source set, there is no fix.
    return FGpsFix ? FGpsFix() : std::nullopt;
}

QList<TNamedPosition> TMapObjectCommands::NamedPositions() const
{
    QList<TNamedPosition> positions;
    // The GPS fix comes first when there is one, then each favourite point by Nazev, Lat and Lon,
    // in the order ValidPoints returns them.
    if (const std::optional<TNamedPosition> fix = GpsFix())
        positions << *fix;
    for (const TPoi& point : ValidPoints())
        positions << TNamedPosition { point.Nazev, point.Lat, point.Lon };
    return positions;
}

void TMapObjectCommands::AddAzimuth(QWidget* parent)
{
    // The dialog starts from the colour, azimuth text and point name last stored in the settings.
    TfDrawAdd dialog(NamedPositions(), false, parent);
    dialog.SetColorHex(FSettings.MapDrawColorHex);
    dialog.SetAzimuthText(FSettings.MapDrawAzimut);
    dialog.SetPointName(FSettings.MapDrawBodNazev);
    const TMapPosition mouse = FMap.MouseCoordinates();
    // The mouse position preselects the dialog's position only when both its longitude and its
    // latitude are valid.
    if (IsValidLonDec(mouse.LonDec) && IsValidLatDec(mouse.LatDec))
        dialog.SetPosition(mouse.LatDec, mouse.LonDec);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The choices go into the settings and are saved before the file is written, so they are kept
    // even when the write below fails.
    FSettings.MapDrawColorHex = dialog.ColorHex();
    FSettings.MapDrawAzimut = dialog.AzimuthText();
    FSettings.MapDrawBodNazev = dialog.PointName();
    FSettings.Save();

    // fmod keeps the sign of its first argument: 450 becomes 90 and 360 becomes 0, but -30 stays
    // -30.
    const double azimuth = std::fmod(ParseDecimalText(dialog.AzimuthText(), 90), 360.0);
    // The line is made at the map's current zoom, with the azimuth turned into a screen angle by
    // AzimuthToScreenAngle. Its position comes as the dialog's longitude and latitude texts.
    TMapDraw line(dialog.Zobrazit(), kAzimuthLineWidth, 0, 0, 0, FMap.Zoom(), AzimuthToScreenAngle(azimuth),
        dialog.ColorHex(), modkLine, dialog.LongitudeText(), dialog.LatitudeText(), dialog.Popis(), dialog.Nazev());
    const QString file = NewObjectFileName(DrawFolder(), line.Nazev, QStringLiteral("drw"));
    // On a failed write the error goes to the log and to a box, and the map is not refreshed.
    if (!line.SaveToFile(file)) {
        const QString message = TrFormat(QString::fromUtf8("Nepodařilo se uložit kresbu do \"%s\"!"), { file });
        WriteErrorLog(message);
        ShowErrorBox(message);
        return;
    }
    // The map is rebuilt from the whole folder, so the new line shows only when the drawings
    // switch is on.
    ShowDrawings();
}

void TMapObjectCommands::ClearAzimuths()
{
    if (!ConfirmAction(TrText(QString::fromUtf8("Opravdu chceš smazat všechny azimuty a ostatní kresby z mapy i ze "
                                                "složky draw?"))))
        return;
    // Drawings leave the map before their files are removed. Only files that load as valid
    // drawings are removed, and a failed remove is not reported.
    FMap.ClearMapObjectList(mokDraw);
    for (const TMapDraw& drawing : ValidDrawings())
        QFile::remove(drawing.NazevSouboru);
}

void TMapObjectCommands::ShowOnMap(const QString& mac)
{
    // The object is sought by mac over all kinds (moAll), with kGeodesyFailure for both
    // coordinates, and shown at zoom kWatchZoom.
    FMap.ZoomAtMapObject(mac, QString(), moAll, kGeodesyFailure, kGeodesyFailure, kWatchZoom);
}

TMapPointStyle TMapObjectCommands::PointStyleSetting() const
{
    return { FSettings.MapPointImgPath, HexTextToColor(FSettings.MapPointColorHex, kRed),
        FSettings.MapPointSize };
}

bool TMapObjectCommands::AddSearchResults(IMapPointSource& source, QWidget* parent)
{
    // An empty source gives an error box and false without opening the style dialog.
    if (source.Count() <= 0) {
        ShowErrorBox(TrText(QString::fromUtf8("Není co přidávat do mapy!")));
        return false;
    }
    const std::optional<TMapPointStyle> style = AskPointStyle(parent);
    // A cancelled style dialog returns false at once. Otherwise the result is true only when
    // AddPointsToMap reports more than zero points added.
    return style && AddPointsToMap(FMap, source, *style, parent) > 0;
}

std::optional<TMapPointStyle> TMapObjectCommands::AskPointStyle(QWidget* parent)
{
    TfMapPoint dialog(PointStyleSetting(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const TMapPointStyle style = dialog.Style();
    // The chosen look goes into the settings fields, with the colour as hex text, for the next
    // dialog; Save is not called here.
    FSettings.MapPointImgPath = style.ImagePath;
    FSettings.MapPointColorHex = ColorToHexText(style.Color);
    FSettings.MapPointSize = style.Size;
    return style;
}

void TMapObjectCommands::ShowPoiPoints()
{
    // Repaints are held back while the POI objects are cleared and added again, and are allowed
    // again at the end, also when nothing was added.
    FMap.DisableMapObjectsRepaint();
    FMap.ClearMapObjectList(mokPOI);
    // With the POI switch off, the map is left with no favourite points.
    if (FSettings.ShowPoiPoints)
        for (const TPoi& point : ValidPoints()) {
            if (!point.Zobrazovat)
                continue;
            const QString caption = CaptionOf(point.Nazev, point.Popis);
            // A point with its picture from a file is added with that picture. Otherwise it is
            // added as a dot of its own BodBarva colour and BodVelikost size.
            if (point.ObrazekZeSouboru) {
                // A point whose picture is gone does not appear at all.
                const QString picture = point.PicturePath();
                FMap.AddMapObject(point.Nazev, point.Lat, point.Lon,
                    QFileInfo(picture).isFile() ? picture : QString(), caption, true, mokPOI);
            } else {
                FMap.AddMapObject(point.Nazev, point.Lat, point.Lon, caption, HexTextToColor(point.BodBarva, kRed),
                    true, point.BodVelikost, mokPOI);
            }
        }
    FMap.EnableMapObjectsRepaint();
}

void TMapObjectCommands::ShowDrawings()
{
    FMap.DisableMapObjectsRepaint();
    FMap.ClearMapObjectList(mokDraw);
    if (FSettings.ShowMapDrawings)
        for (const TMapDraw& drawing : ValidDrawings()) {
            if (!drawing.Zobrazovat)
                continue;
            const QString caption = CaptionOf(drawing.Nazev, drawing.Popis);
            const QColor color = HexTextToColor(drawing.Barva, kRed);
            // Druh picks the shape: modkLine and modkCircle have their own calls, and any other
            // value is drawn as a rectangle.
            switch (drawing.Druh) {
            case modkLine:
                // A line is drawn at its Angle with the fixed length kDrawingLineMeters; unlike
                // circles and rectangles, it is given no zoom.
                FMap.AddMapObjectDrawLine(drawing.Nazev, drawing.Lat, drawing.Lon, drawing.Angle, caption,
                    drawing.LineWidth, color, kDrawingLineMeters);
                break;
            case modkCircle:
                FMap.AddMapObjectDrawCircle(drawing.Nazev, drawing.Lat, drawing.Lon, drawing.Radius, caption, color,
                    drawing.LineWidth, drawing.Zoom);
                break;
            default:
                FMap.AddMapObjectDrawRectangle(drawing.Nazev, drawing.Lat, drawing.Lon, drawing.Width, drawing.Height,
                    caption, color, drawing.LineWidth, drawing.Zoom);
                break;
            }
        }
    FMap.EnableMapObjectsRepaint();
}

void TMapObjectCommands::ShowPoiList(QWidget* parent)
{
    TfPoi list(FSettings.ShowPoiPoints, PointStyleSetting(), GpsFix(), parent);
    // A cancelled dialog, or one closed without changes, leaves both the settings and the map as
    // they were.
    if (list.exec() != QDialog::Accepted || !list.Changed())
        return;
    // Only the shown-on-map switch is taken from the list; the refresh then rebuilds the points
    // from the folder.
    FSettings.ShowPoiPoints = list.ShowOnMap();
    FSettings.Save();
    ShowPoiPoints();
}

void TMapObjectCommands::ShowDrawList(QWidget* parent)
{
    // The drawing list gets the same position choices as the azimuth dialog: the GPS fix and the
    // favourite points.
    TfMapDraw list(FSettings.ShowMapDrawings, NamedPositions(), GpsFix(), parent);
    if (list.exec() != QDialog::Accepted || !list.Changed())
        return;
    FSettings.ShowMapDrawings = list.ShowOnMap();
    FSettings.Save();
    ShowDrawings();
}
