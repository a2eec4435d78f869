#pragma once

#include "core/TCmd.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;

// Progress dialog of long modal work (backups, restores, copies, saving a
// measurement): an information line, a progress bar and an optional log.
// While Pracuji is set the dialog refuses to close. Its command interpreter
// is started on first use of Cmd().
class TfCmdDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TfCmdDlg(QWidget* parent = nullptr);
    ~TfCmdDlg() override;

    void SetInfoText(const QString& text);
    QString InfoText() const;
    // A value outside the bar's range sets 0 (or the range's nearest end).
    void SetProgress(int value);
    int Progress() const;
    void SetProgressRange(int minimum, int maximum);
    // Replaces the log and scrolls to its last line.
    void SetLogText(const QString& text);
    void AppendLog(const QString& text);
    QString LogText() const;
    // The dialog is 375 pixels high with the log and 86 without.
    void SetLogVisible(bool visible);
    void SetPracuji(bool working);
    bool Pracuji() const;
    // Throws std::runtime_error when the interpreter cannot be started.
    TCmd& Cmd();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ScrollLogToEnd();

    QLabel* lblInfo;
    QProgressBar* pbInfo;
    QPlainTextEdit* synedtProgressLog;
    bool FPracuji = false;
    std::unique_ptr<TCmd> FCmd;
};
