#pragma once

#include <QDialog>
#include <QTimer>

class TScriptPage;

// The script workbench: the scan and snooper parser scripts side by side
// with sample data and their output, tested while the user edits them.
// The scripts are read from the program folder and can be replaced by the
// caller's texts; on OK the caller takes the edited scripts (they are
// stored by the settings, not here). "Uložit" writes the sample data.
class TfMikrotikScript : public QDialog
{
    Q_OBJECT

public:
    explicit TfMikrotikScript(const QString& programFolder, QWidget* parent = nullptr);

    void SetScanScript(const QString& script);
    void SetSnooperScript(const QString& script);
    QString ScanScript() const;
    QString SnooperScript() const;

private:
    void OnTestTimer();
    void Save();

    QString FProgramFolder;
    TScriptPage* FScanPage;
    TScriptPage* FSnooperPage;
    QTimer FTestTimer;
};
