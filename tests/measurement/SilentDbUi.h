#pragma once

#include "database/IDbUserInterface.h"

// Answers no question and shows nothing, for code that opens a fresh
// database of its own (the tests and the benchmark).
class SilentDbUi : public IDbUserInterface
{
public:
    bool AskYesNo(const QString&, const QString&, bool) override { return false; }
    void ShowMessage(TMsgDlgType, const QString&) override { }
    std::unique_ptr<IWorkProgress> BeginWork(const QString&) override { return nullptr; }
    bool MeasurementInProgress() override { return true; }
    void EndProgram() override { }
};
