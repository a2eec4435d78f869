#pragma once

#include "database/IWorkProgress.h"

// The progress of work nobody watches (a station without a window, a
// benchmark): it keeps the value the work sets and shows nothing.
class TNoWorkProgress : public IWorkProgress
{
public:
    void SetInfoText(const QString&) override { }
    void SetProgressRange(int, int) override { }
    void SetProgress(int value) override { FValue = value; }
    int Progress() const override { return FValue; }
    void SetLogVisible(bool) override { }
    void SetLogText(const QString&) override { }
    void AppendLog(const QString&) override { }
    void KeepResponsive() override { }

private:
    int FValue = 0;
};
