/*
 * Answers the database work's questions from options set beforehand and prints its messages to
 * stderr as single lines. It remembers the first refused question and the last error, so the
 * command can end with them.
 */
#include "TConsoleUi.h"

#include "TConsoleProgress.h"
#include "core/Translation.h"

#include <QRegularExpression>
#include <cstdio>

QString TConsoleUi::OneLine(const QString& text)
{
    // Any run of line breaks, with the blanks around it, becomes one space: "a \r\n b" gives "a
    // b".
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    return text.trimmed().replace(breaks, QStringLiteral(" "));
}

bool TConsoleUi::AskYesNo(const QString& caption, const QString& text, bool)
{
    // An allowed caption always wins; --yes covers only the captions that have no option of their
    // own.
    if (FAllowed.contains(caption) || (FYes && !FOptions.contains(caption)))
        return true;
    const QString option = FOptions.value(caption, QStringLiteral("--yes"));
    // Only the first refusal is kept, so the message names the question that stopped the work.
    if (FRefused.isEmpty())
        FRefused = TrFormat(
            QStringLiteral("%s (nezodpovězeno: odpověz ano volbou %s)"), { OneLine(text), option });
    return false;
}

void TConsoleUi::ShowMessage(TMsgDlgType type, const QString& text)
{
    const QString kind = TrText(type == mtError
            ? QStringLiteral("chyba")
            : (type == mtWarning ? QStringLiteral("varování") : QStringLiteral("poznámka")));
    if (type == mtError)
        FLastError = OneLine(text);
    std::fprintf(stderr, "skarvo-cli: %s: %s\n", kind.toLocal8Bit().constData(),
        OneLine(text).toLocal8Bit().constData());
}

std::unique_ptr<IWorkProgress> TConsoleUi::BeginWork(const QString& caption)
{
    return std::make_unique<TConsoleProgress>(caption);
}
