/*
 * A progress dialog built in code: a label, a progress bar from 0 to 100 and a read-only,
 * unwrapped log in a vertical layout, where the log takes the extra height. The setters write
 * straight to the widgets, and the log setters scroll to the end afterwards. FPracuji is only a
 * flag; reject and closeEvent read it to block Escape and the close button. The command
 * interpreter is created on first use and owned by the dialog.
 */
#include "TfCmdDlg.h"

#include "core/Translation.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr int kHeightWithLog = 375;
constexpr int kHeightWithoutLog = 86;
constexpr int kWidth = 520;
}

TfCmdDlg::TfCmdDlg(QWidget* parent)
    : QDialog(parent)
    , lblInfo(new QLabel(this))
    , pbInfo(new QProgressBar(this))
    , synedtProgressLog(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("fCmdDlg"));
    setWindowTitle(TrText(QStringLiteral("Název operace")));
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setText(TrText(QStringLiteral("Informace o probíhající činnosti ...")));
    pbInfo->setObjectName(QStringLiteral("pbInfo"));
    pbInfo->setRange(0, 100);
    pbInfo->setValue(0);
    synedtProgressLog->setObjectName(QStringLiteral("synedtProgressLog"));
    synedtProgressLog->setReadOnly(true);
    synedtProgressLog->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo);
    layout->addWidget(pbInfo);
    layout->addWidget(synedtProgressLog, 1);
    resize(kWidth, kHeightWithLog);
}

TfCmdDlg::~TfCmdDlg() = default;

void TfCmdDlg::SetInfoText(const QString& text)
{
    lblInfo->setText(text);
}

QString TfCmdDlg::InfoText() const
{
    return lblInfo->text();
}

void TfCmdDlg::SetProgress(int value)
{
    const bool accepted = value >= pbInfo->minimum() && value <= pbInfo->maximum();
    // For example, with range 10..50 a value of 70 sets 10, which is 0 bounded into the range.
    // With range 0..100, -5 sets 0.
    pbInfo->setValue(accepted ? value : qBound(pbInfo->minimum(), 0, pbInfo->maximum()));
}

int TfCmdDlg::Progress() const
{
    return pbInfo->value();
}

void TfCmdDlg::SetProgressRange(int minimum, int maximum)
{
    pbInfo->setRange(minimum, maximum);
}

void TfCmdDlg::SetLogText(const QString& text)
{
    synedtProgressLog->setPlainText(text);
    ScrollLogToEnd();
}

void TfCmdDlg::AppendLog(const QString& text)
{
    synedtProgressLog->appendPlainText(text);
    ScrollLogToEnd();
}

QString TfCmdDlg::LogText() const
{
    return synedtProgressLog->toPlainText();
}

void TfCmdDlg::SetLogVisible(bool visible)
{
    synedtProgressLog->setVisible(visible);
    // The layout's minimum size must drop before the dialog may shrink.
    layout()->activate();
    // Only the height changes; the width stays as it is.
    resize(width(), visible ? kHeightWithLog : kHeightWithoutLog);
}

void TfCmdDlg::SetPracuji(bool working)
{
    FPracuji = working;
}

bool TfCmdDlg::Pracuji() const
{
    return FPracuji;
}

TCmd& TfCmdDlg::Cmd()
{
    // Created on the first call and kept until the dialog is destroyed.
    if (!FCmd)
        FCmd = std::make_unique<TCmd>();
    return *FCmd;
}

void TfCmdDlg::reject()
{
    // Escape calls reject, which does nothing while the work goes on.
    if (!FPracuji)
        QDialog::reject();
}

void TfCmdDlg::closeEvent(QCloseEvent* event)
{
    // The window's close button is refused in the same way.
    if (FPracuji)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TfCmdDlg::ScrollLogToEnd()
{
    synedtProgressLog->moveCursor(QTextCursor::End);
    QScrollBar* bar = synedtProgressLog->verticalScrollBar();
    bar->setValue(bar->maximum());
}
