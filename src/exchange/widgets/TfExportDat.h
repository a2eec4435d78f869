#pragma once

#include "core/widgets/TfCmdDlg.h"
#include "database/IWorkProgress.h"

// The progress window of an export ("Export dat..."): one line and one
// progress bar; it refuses to close while the export writes.
class TfExportDat final : public TfCmdDlg, public IWorkProgress
{
    Q_OBJECT

public:
    explicit TfExportDat(QWidget* parent = nullptr);

    void SetInfoText(const QString& text) override { TfCmdDlg::SetInfoText(text); }
    void SetProgressRange(int minimum, int maximum) override { TfCmdDlg::SetProgressRange(minimum, maximum); }
    void SetProgress(int value) override { TfCmdDlg::SetProgress(value); }
    int Progress() const override { return TfCmdDlg::Progress(); }
    void SetLogVisible(bool visible) override { TfCmdDlg::SetLogVisible(visible); }
    void SetLogText(const QString& text) override { TfCmdDlg::SetLogText(text); }
    void AppendLog(const QString& text) override { TfCmdDlg::AppendLog(text); }
    void KeepResponsive() override;
};
