/*
 * Lets the settings dialog pick a wav file and name it on a label; each function accepts a path
 * only when it names an existing file.
 */
#include "SoundChoice.h"

#include "core/ProgramFolder.h"
#include "core/Translation.h"

#include <QFileDialog>
#include <QFileInfo>

QString ChooseSoundFile(QWidget* parent)
{
    const QString chosen = QFileDialog::getOpenFileName(parent, TrText(QStringLiteral("Zvuk")), ProgramFolder(),
        TrText(QStringLiteral("wav soubor")) + QStringLiteral(" (*.wav)"));
    // A path whose file has gone since the dialog closed gives the same empty result as Cancel.
    return !chosen.isEmpty() && QFileInfo(chosen).isFile() ? chosen : QString();
}

QString SoundLabelText(const QString& fullPath, int maxLength)
{
    return !fullPath.isEmpty() && QFileInfo(fullPath).isFile() ? QFileInfo(fullPath).fileName().left(maxLength)
                                                              : TrText(QStringLiteral("nevybráno"));
}
