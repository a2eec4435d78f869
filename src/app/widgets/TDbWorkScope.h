#pragma once

#include "database/IWorkProgress.h"

#include <QPointer>
#include <memory>

class QWidget;
class TLongWorkScope;
class TfCmdDlg;

// Long database work over the main window: the window disabled and dimmed
// while the object lives, and for a non-empty caption the progress dialog.
// Scopes nest: the window is usable again only when the outermost one ends.
class TDbWorkScope final : public IWorkProgress
{
public:
    TDbWorkScope(QWidget* mainWindow, const QString& caption);
    ~TDbWorkScope() override;

    void SetInfoText(const QString& text) override;
    void SetProgressRange(int minimum, int maximum) override;
    void SetProgress(int value) override;
    int Progress() const override;
    void SetLogVisible(bool visible) override;
    void SetLogText(const QString& text) override;
    void AppendLog(const QString& text) override;
    void KeepResponsive() override;

private:
    QPointer<QWidget> FMainWindow;
    QPointer<QWidget> FLayer;
    std::unique_ptr<TfCmdDlg> FDialog;
    std::unique_ptr<TLongWorkScope> FScope;
    bool FWasEnabled = true;
};
