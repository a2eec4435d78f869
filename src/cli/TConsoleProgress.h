#pragma once

#include "database/IWorkProgress.h"

#include <QString>
#include <cstdio>

// Progress of long work on stderr: a bar redrawn in place when stderr is a
// terminal, otherwise plain lines (the caption, each new info text, and every
// tenth of the way) that a log file keeps readable.
class TConsoleProgress final : public IWorkProgress
{
public:
    explicit TConsoleProgress(const QString& caption, std::FILE* out = stderr);
    ~TConsoleProgress() override;

    void SetInfoText(const QString& text) override;
    void SetProgressRange(int minimum, int maximum) override;
    void SetProgress(int value) override;
    int Progress() const override { return FValue; }
    void SetLogVisible(bool) override { }
    void SetLogText(const QString&) override { }
    void AppendLog(const QString&) override { }
    void KeepResponsive() override { }

private:
    int Percent() const;
    void Draw();
    void Line(const QString& text);

    std::FILE* FOut;
    bool FTerminal;
    QString FCaption;
    QString FInfo;
    int FMinimum = 0;
    int FMaximum = 100;
    int FValue = 0;
    int FShownTenth = -1;
    int FShownPercent = -1;
    bool FBarShown = false;
};
