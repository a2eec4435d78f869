/*
 * Backs the drawings list dialog. The constructor loads every .drw file of the program's draw
 * folder into a TMapDrawListModel and hands it to the TfObjectList frame, whose buttons call the
 * four overrides here. Add and edit both run a TfDrawAdd dialog and, only when it is accepted,
 * copy its fields into a TMapDraw through CopyFromDialog. Nothing reaches disk until SaveItems
 * writes the model back to the same folder and extension.
 */
#include "TfMapDraw.h"

#include "core/Coordinates.h"
#include "core/ProgramFolder.h"
#include "core/Translation.h"
#include "map/SaveObjectFiles.h"
#include "map/TMapDrawListModel.h"

namespace {

const QString kExtension = QStringLiteral("drw");
constexpr int kLineWidth = 3;

// Turns the dialog's lettered coordinates and azimuth into the drawing's stored form, and calls
// MarkChanged only after every field has been set.
void CopyFromDialog(const TfDrawAdd& dialog, TMapDraw& drawing)
{
    drawing.Zobrazovat = dialog.Zobrazit();
    drawing.Nazev = dialog.Nazev();
    drawing.Popis = dialog.Popis();
    drawing.Lat = ParseLetteredCoordinate(dialog.LatitudeText());
    drawing.Lon = ParseLetteredCoordinate(dialog.LongitudeText());
    drawing.Barva = dialog.ColorHex();
    // The stored angle comes from AzimuthToScreenAngle, and EditItem fills the dialog through
    // ScreenAngleToAzimuth, so the two conversions must stay a pair.
    drawing.Angle = AzimuthToScreenAngle(dialog.Azimuth());
    drawing.MarkChanged();
}

} // namespace

TfMapDraw::TfMapDraw(bool showOnMap, const QList<TNamedPosition>& points,
    const std::optional<TNamedPosition>& gpsFix, QWidget* parent)
    : TfObjectList(QStringLiteral("TfMapDraw"),
          { TrText(QString::fromUtf8("Kresby v mapě")), TrText(QString::fromUtf8("zobrazovat kresby v mapě")),
              TrText(QString::fromUtf8("Přidej kresbu")), TrText(QString::fromUtf8("Uprav kresbu")),
              TrText(QString::fromUtf8("Smaž kresbu")),
              TrText(QString::fromUtf8("Opravdu chceš smazat vybranou kresbu?")) },
          showOnMap, parent)
    , FModel(new TMapDrawListModel(this))
    , FPoints(points)
    , FGpsFix(gpsFix)
{
    FModel->SetItems(LoadObjectFiles<TMapDraw>(ProgramPath(QStringLiteral("draw")), kExtension));
    SetModel(FModel);
}

bool TfMapDraw::AddItem()
{
    TfDrawAdd dialog(FPoints, false, this);
    // Without a GPS fix, the start position stays as the dialog sets it.
    if (FGpsFix)
        dialog.SetPosition(FGpsFix->LatDec, FGpsFix->LonDec);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    TMapDraw line;
    line.Druh = modkLine;
    // A new line gets -1 for zoom, radius, width and height and the fixed line width; only the
    // fields copied from the dialog vary between lines.
    line.Zoom = line.Radius = line.Width = line.Height = -1;
    line.LineWidth = kLineWidth;
    CopyFromDialog(dialog, line);
    FModel->Append(line);
    return true;
}

bool TfMapDraw::EditItem(int row)
{
    // This is a reference into the model's items, so CopyFromDialog overwrites the stored drawing
    // itself and RowChanged then refreshes its row. The row must be valid, and the frame only
    // passes a selected one.
    TMapDraw& drawing = FModel->Items()[row];
    // editing is true, so the dialog keeps the stored name instead of suggesting one.
    TfDrawAdd dialog(FPoints, true, this);
    dialog.SetLatitudeText(LatitudeToText(drawing.Lat));
    dialog.SetLongitudeText(LongitudeToText(drawing.Lon));
    dialog.SetColorHex(drawing.Barva);
    dialog.SetAzimuthText(QString::number(ScreenAngleToAzimuth(drawing.Angle)));
    dialog.SetNazev(drawing.Nazev);
    dialog.SetPopis(drawing.Popis);
    dialog.SetZobrazit(drawing.Zobrazovat);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    CopyFromDialog(dialog, drawing);
    FModel->RowChanged(row);
    return true;
}

void TfMapDraw::DeleteItem(int row)
{
    FModel->Remove(row);
}

void TfMapDraw::SaveItems()
{
    FModel->SaveFiles(ProgramPath(QStringLiteral("draw")), kExtension);
}
