/*
 * Edits the scanner profiles in memory: FOriginal keeps the list as it was given, and FRows is the
 * working copy that Add, Edit and Remove change while setting FChanged. Apply matches the two
 * lists by file name and deletes the file of each original profile whose name is no longer among
 * the rows. It writes no profile files.
 */
#include "TMikDevListEditor.h"

#include "MikDevFiles.h"
#include "core/Translation.h"

#include <QDir>
#include <QFile>

TMikDevListEditor::TMikDevListEditor(TMikDevList profiles, QString folder)
    : FOriginal(profiles), FRows(std::move(profiles)), FFolder(std::move(folder))
{
}

qsizetype TMikDevListEditor::Add(const TMikDev& values)
{
    TMikDev profile = values;
    // The new name is checked against the current rows as well as the folder, so two adds before
    // any save get "device_0.mik" and then "device_1.mik".
    profile.FileName = NewMikDevFileName(FFolder, FRows);
    FRows.append(profile);
    FChanged = true;
    return FRows.size() - 1;
}

void TMikDevListEditor::Edit(qsizetype row, const TMikDev& values)
{
    if (row < 0 || row >= FRows.size())
        return;
    TMikDev& profile = FRows[row];
    const QString fileName = profile.FileName;
    profile = values;
    // The file name is put back so that the edited row still saves into its own file.
    profile.FileName = fileName;
    FChanged = true;
}

bool TMikDevListEditor::Remove(qsizetype row, const TConfirm& confirm)
{
    if (row < 0 || row >= FRows.size())
        return false;
    // A row out of range returns false above without asking.
    if (!confirm(TrText("Opravdu chceš smazat vybranou definici zařízení?")))
        return false;
    FRows.removeAt(row);
    FChanged = true;
    return true;
}

TMikDevList TMikDevListEditor::Apply() const
{
    const QDir dir(FFolder);
    for (const TMikDev& original : FOriginal) {
        const bool kept = std::any_of(FRows.begin(), FRows.end(),
                                      [&](const TMikDev& row) { return row.FileName == original.FileName; });
        // A profile with no file name has no file to delete.
        if (!kept && !original.FileName.isEmpty())
            QFile::remove(dir.filePath(original.FileName));
    }
    return FRows;
}

QStringList TMikDevListEditor::RowTexts(const TMikDev& profile)
{
    return { profile.Name, TrFormat("%s:%s", { profile.IP, profile.Port }), profile.InterfaceName, profile.Country,
             profile.CheckBandFreq ? TrText("ano") : TrText("ne") };
}
