#pragma once

#include "database/IDbUserInterface.h"

#include <QHash>
#include <QSet>
#include <QString>

// The database work's questions and messages on the console. A question is
// answered yes only when its caption was allowed by an option (--yes,
// --take-stale-lock); any other question is refused, never guessed, and the
// refusal is remembered so that the command ends with a user error. Messages
// go to stderr as one line each, keeping stdout for the command's data.
class TConsoleUi final : public IDbUserInterface
{
public:
    // Yes to every question without an option of its own.
    void AnswerYes() { FYes = true; }
    // Questions of that caption (as the program shows it) are answered by
    // that option alone.
    void SetAnswerOption(const QString& caption, const QString& option) { FOptions.insert(caption, option); }
    // Yes to the questions of that caption.
    void Allow(const QString& caption) { FAllowed.insert(caption); }
    // The question that was refused, with the option that answers it; empty
    // when none was.
    QString Refused() const { return FRefused; }
    // The last error message shown; empty when none.
    QString LastError() const { return FLastError; }

    bool AskYesNo(const QString& caption, const QString& text, bool yesIsDefault) override;
    void ShowMessage(TMsgDlgType type, const QString& text) override;
    std::unique_ptr<IWorkProgress> BeginWork(const QString& caption) override;
    bool MeasurementInProgress() override { return false; }
    void EndProgram() override { }

    // The program's message texts break lines with "\r" or "\r\n": one line here.
    static QString OneLine(const QString& text);

private:
    bool FYes = false;
    QSet<QString> FAllowed;
    QHash<QString, QString> FOptions;
    QString FRefused;
    QString FLastError;
};
