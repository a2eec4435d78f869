#include "TConsoleUi.h"

#include "TConsoleProgress.h"

#include <QRegularExpression>
#include <cstdio>

QString TConsoleUi::OneLine(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    return text.trimmed().replace(breaks, QStringLiteral(" "));
}

bool TConsoleUi::AskYesNo(const QString& caption, const QString& text, bool)
{
    if (FAllowed.contains(caption) || (FYes && !FOptions.contains(caption)))
        return true;
    const QString option = FOptions.value(caption, QStringLiteral("--yes"));
    if (FRefused.isEmpty())
        FRefused = QStringLiteral("%1 (not answered: give %2 to answer yes)").arg(OneLine(text), option);
    return false;
}

void TConsoleUi::ShowMessage(TMsgDlgType type, const QString& text)
{
    const char* kind = type == mtError ? "error" : (type == mtWarning ? "warning" : "note");
    if (type == mtError)
        FLastError = OneLine(text);
    std::fprintf(stderr, "skarvo-cli: %s: %s\n", kind, OneLine(text).toLocal8Bit().constData());
}

std::unique_ptr<IWorkProgress> TConsoleUi::BeginWork(const QString& caption)
{
    return std::make_unique<TConsoleProgress>(caption);
}
