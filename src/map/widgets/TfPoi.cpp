/*
 * Backs the favourite points list. Like the drawings list, it loads every .poi file of the
 * program's poi folder into a model at construction, edits items through TfPOIAdd and writes the
 * model back only in SaveItems. CopyFromDialog turns the dialog's look, lettered coordinates and
 * texts into a TPoi. It stores the picture path relative to the program folder and the colour as
 * hex text.
 */
#include "TfPoi.h"

#include "TfPOIAdd.h"
#include "core/Coordinates.h"
#include "core/ProgramFolder.h"
#include "core/Translation.h"
#include "core/ValueText.h"
#include "map/SaveObjectFiles.h"
#include "map/TPoiListModel.h"

#include <QFileInfo>

namespace {

const QString kExtension = QStringLiteral("poi");

// Replaces every comma by a dot, so "N50,08" becomes "N50.08".
QString DottedLetteredText(const QString& lettered)
{
    return QString(lettered).replace(QLatin1Char(','), QLatin1Char('.'));
}

// A picture path as the file keeps it: relative to the program folder.
QString RelativePicturePath(const QString& path)
{
    const QString folder = ProgramFolder();
    // This is a plain prefix match: a path inside the folder loses the folder part, and any other
    // path is kept whole.
    return path.startsWith(folder) ? path.mid(folder.size()) : path;
}

void CopyFromDialog(const TfPOIAdd& dialog, TPoi& point)
{
    const TMapPointStyle look = dialog.Style();
    point.ObrazekCesta = RelativePicturePath(look.ImagePath);
    // A point counts as having a picture exactly when the look's image path is non-empty.
    point.ObrazekZeSouboru = !look.ImagePath.isEmpty();
    point.BodVelikost = look.Size;
    point.BodBarva = ColorToHexText(look.Color);
    point.Lat = ParseLetteredCoordinate(dialog.LatitudeText());
    point.Lon = ParseLetteredCoordinate(dialog.LongitudeText());
    point.Nazev = dialog.Nazev();
    point.Popis = dialog.Popis();
    point.Zobrazovat = dialog.Zobrazovat();
    point.MarkChanged();
}

} // namespace

TfPoi::TfPoi(bool showOnMap, const TMapPointStyle& newLook, const std::optional<TNamedPosition>& gpsFix,
    QWidget* parent)
    : TfObjectList(QStringLiteral("TfPoi"),
          { TrText(QString::fromUtf8("Oblíbené body")), TrText(QString::fromUtf8("zobrazovat body v mapě")),
              TrText(QString::fromUtf8("Přidej bod")), TrText(QString::fromUtf8("Uprav bod")),
              TrText(QString::fromUtf8("Smaž bod")), TrText(QString::fromUtf8("Opravdu chceš smazat vybraný bod?")) },
          showOnMap, parent)
    , FModel(new TPoiListModel(this))
    , FNewLook(newLook)
    , FGpsFix(gpsFix)
{
    FModel->SetItems(LoadObjectFiles<TPoi>(ProgramPath(QStringLiteral("poi")), kExtension));
    SetModel(FModel);
}

bool TfPoi::AddItem()
{
    TfPOIAdd dialog(FNewLook, this);
    if (FGpsFix) {
        // The GPS fix text is given dots in place of decimal commas before it reaches the field.
        dialog.SetLatitudeText(DottedLetteredText(LatitudeToText(FGpsFix->LatDec)));
        dialog.SetLongitudeText(DottedLetteredText(LongitudeToText(FGpsFix->LonDec)));
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    TPoi point;
    CopyFromDialog(dialog, point);
    FModel->Append(point);
    return true;
}

bool TfPoi::EditItem(int row)
{
    // A reference into the model, so on acceptance the stored point itself is overwritten and
    // RowChanged refreshes its row.
    TPoi& point = FModel->Items()[row];
    const QString picture = point.PicturePath();
    // A picture missing on disk is dropped from the starting look, so the dialog opens without a
    // picture file.
    const bool pictureExists = !picture.isEmpty() && QFileInfo(picture).isFile();
    TfPOIAdd dialog({ pictureExists && point.ObrazekZeSouboru ? picture : QString(),
                        HexTextToColor(point.BodBarva, QColor(0, 0, 255)), point.BodVelikost },
        this);
    dialog.SetLatitudeText(LatitudeToText(point.Lat));
    dialog.SetLongitudeText(LongitudeToText(point.Lon));
    dialog.SetNazev(point.Nazev);
    dialog.SetPopis(point.Popis);
    dialog.SetZobrazovat(point.Zobrazovat);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    CopyFromDialog(dialog, point);
    FModel->RowChanged(row);
    return true;
}

void TfPoi::DeleteItem(int row)
{
    FModel->Remove(row);
}

void TfPoi::SaveItems()
{
    // Writes to the same folder and extension the constructor read from.
    FModel->SaveFiles(ProgramPath(QStringLiteral("poi")), kExtension);
}
