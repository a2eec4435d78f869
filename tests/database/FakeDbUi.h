#pragma once

#include "database/IDbUserInterface.h"

#include <QList>
#include <QStringList>
#include <utility>

// The user as tests play it: answers questions from a script (or the
// default answer), records every box and every progress dialog.
class FakeDbUi : public IDbUserInterface
{
public:
    struct Progress
    {
        QString Caption;
        QString InfoText;
        int Minimum = 0;
        int Maximum = 100;
        int Value = 0;
        int Updates = 0;
        bool LogVisible = false;
        QString Log;
        bool Open = true;
    };

    bool AskYesNo(const QString& caption, const QString& text, bool yesIsDefault) override;
    void ShowMessage(TMsgDlgType type, const QString& text) override;
    std::unique_ptr<IWorkProgress> BeginWork(const QString& caption) override;
    bool MeasurementInProgress() override { return Running; }
    void EndProgram() override { ++EndProgramCalls; }

    // Answers in order; when none is left, DefaultAnswer.
    QList<bool> Answers;
    bool DefaultAnswer = true;
    QStringList Questions;
    QList<std::pair<TMsgDlgType, QString>> Messages;
    QList<Progress> Dialogs;
    int WorkScopes = 0;
    int OpenWorkScopes = 0;
    bool Running = false;
    int EndProgramCalls = 0;
};
