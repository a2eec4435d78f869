#pragma once

#include "database/IDbUserInterface.h"
#include "database/IWorkProgress.h"

#include <QStringList>

// The database work's questions and messages in a station without a window:
// every question is refused, every message is kept for the report.
class TQuietDbUi final : public IDbUserInterface
{
public:
    bool AskYesNo(const QString& caption, const QString& text, bool yesIsDefault) override;
    void ShowMessage(TMsgDlgType type, const QString& text) override;
    std::unique_ptr<IWorkProgress> BeginWork(const QString& caption) override;
    bool MeasurementInProgress() override { return true; }
    void EndProgram() override { }

    QStringList Messages;
};
