/*
 * Answers every database question with no and records it, along with every message, in Messages;
 * work progress goes to an object that shows nothing.
 */
#include "TQuietDbUi.h"

#include "database/TNoWorkProgress.h"

bool TQuietDbUi::AskYesNo(const QString& caption, const QString& text, bool)
{
    Messages << QStringLiteral("question refused: %1: %2").arg(caption, text);
    return false;
}

void TQuietDbUi::ShowMessage(TMsgDlgType, const QString& text)
{
    Messages << text;
}

std::unique_ptr<IWorkProgress> TQuietDbUi::BeginWork(const QString&)
{
    return std::make_unique<TNoWorkProgress>();
}
