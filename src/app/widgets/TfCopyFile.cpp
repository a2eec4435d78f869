/*
 * Shows a progress dialog while CopyFileWithProgress copies one file, with the main window
 * disabled for the whole copy. FPracuji stays set during the copy, and both reject and closeEvent
 * check it, so Escape and closing the window do nothing until the copy ends. The progress callback
 * runs the event loop so the bar repaints while the copy goes on.
 */
#include "TfCopyFile.h"

#include "core/FileCopy.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TfCopyFile::TfCopyFile(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , FMainWindow(mainWindow)
    , lblInfo(new QLabel(this))
    , pbInfo(new QProgressBar(this))
{
    setObjectName(QStringLiteral("fCopyFile"));
    setWindowTitle(TrText(QStringLiteral("Kopírování souboru...")));
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    pbInfo->setObjectName(QStringLiteral("pbInfo"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo);
    layout->addWidget(pbInfo);
    resize(420, 90);
}

bool TfCopyFile::CopyFileProgress(const QString& SourceFile, const QString& DestFile)
{
    FPracuji = true;
    lblInfo->setText(QFileInfo(DestFile).fileName());
    pbInfo->setRange(0, 100);
    pbInfo->setValue(0);
    // Remembers the enabled state, so a window its caller had already disabled stays disabled
    // afterwards.
    const bool wasEnabled = FMainWindow && FMainWindow->isEnabled();
    if (FMainWindow)
        FMainWindow->setEnabled(false);
    show();
    QString error;
    const TCopyResult result = CopyFileWithProgress(SourceFile, DestFile,
        [this](qint64 copied, qint64 total) {
            // 30 MB copied of 120 MB gives 25; a zero total shows 100. The product is taken in
            // qint64, so large files do not overflow int.
            pbInfo->setValue(total > 0 ? static_cast<int>(copied * 100 / total) : 100);
            QApplication::processEvents();
            // The callback always returns true.
            return true;
        },
        &error);
    FPracuji = false;
    hide();
    if (FMainWindow && wasEnabled)
        FMainWindow->setEnabled(true);
    // On failure the error text filled in by CopyFileWithProgress is shown, and the result is
    // false.
    if (result != TCopyResult::Copied) {
        ShowErrorBox(error);
        return false;
    }
    return true;
}

void TfCopyFile::reject()
{
    if (!FPracuji)
        QDialog::reject();
}

void TfCopyFile::closeEvent(QCloseEvent* event)
{
    if (FPracuji)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
