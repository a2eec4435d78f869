#pragma once

#include "database/ISyncFileCopy.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// "Kopírování souboru...": the copy of a database file with its progress,
// centred on the main window, which is disabled meanwhile. The dialog cannot
// be closed while Pracuji is set.
class TfCopyFile : public QDialog, public ISyncFileCopy
{
    Q_OBJECT

public:
    explicit TfCopyFile(QWidget* mainWindow);

    // The file reaches DestFile under a temporary name first and is renamed
    // when whole; a failure shows the reason in a box. True when copied.
    bool CopyFileProgress(const QString& SourceFile, const QString& DestFile) override;
    bool Pracuji() const { return FPracuji; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* FMainWindow;
    QLabel* lblInfo;
    QProgressBar* pbInfo;
    bool FPracuji = false;
};
