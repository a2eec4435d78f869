/*
 * Shows the progress of long work in one of two ways, chosen once when the object is made: a bar
 * rewritten in place on a terminal, or plain lines for a file or pipe. Both are driven by the
 * percentage computed from the range and the value. The bar is redrawn only when the whole percent
 * changes, and a line is written only when the tenth changes. The destructor ends a drawn bar's
 * line, so later output starts on a fresh line.
 */
#include "TConsoleProgress.h"

#include <unistd.h>

namespace {

constexpr int kBarWidth = 30;

} // namespace

TConsoleProgress::TConsoleProgress(const QString& caption, std::FILE* out)
    : FOut(out)
    , FTerminal(isatty(fileno(out)) == 1)
    , FCaption(caption.trimmed())
{
    // On a terminal the caption is part of every bar; elsewhere it is written once, up front.
    if (!FTerminal && !FCaption.isEmpty())
        Line(FCaption);
}

TConsoleProgress::~TConsoleProgress()
{
    if (FBarShown)
        std::fputs("\n", FOut);
}

void TConsoleProgress::SetInfoText(const QString& text)
{
    if (text == FInfo)
        return;
    FInfo = text;
    if (FTerminal)
        Draw();
    else if (!text.trimmed().isEmpty())
        Line(text.trimmed());
}

void TConsoleProgress::SetProgressRange(int minimum, int maximum)
{
    FMinimum = minimum;
    FMaximum = maximum;
}

void TConsoleProgress::SetProgress(int value)
{
    FValue = value;
    const int percent = Percent();
    if (FTerminal) {
        if (percent != FShownPercent)
            Draw();
        return;
    }
    // The shown tenth starts at -1, so the first call always prints, even at 0 %.
    if (percent / 10 != FShownTenth) {
        FShownTenth = percent / 10;
        Line(QStringLiteral("%1 %").arg(percent));
    }
}

int TConsoleProgress::Percent() const
{
    if (FMaximum <= FMinimum)
        return 0;
    // The product is computed in long long, so a large value times 100 cannot overflow int. For
    // example, 250 in the range 0..1000 gives 25; values outside the range are clamped to 0 or
    // 100.
    const long long done = static_cast<long long>(FValue - FMinimum) * 100 / (FMaximum - FMinimum);
    return static_cast<int>(done < 0 ? 0 : (done > 100 ? 100 : done));
}

void TConsoleProgress::Draw()
{
    FShownPercent = Percent();
    // The bar has 30 columns: 50 % fills 15 of them with '#', and spaces pad the rest so the bar
    // keeps its width.
    const int filled = FShownPercent * kBarWidth / 100;
    const QString bar = QString(filled, u'#') + QString(kBarWidth - filled, u' ');
    // The leading carriage return writes over the previous bar, and the info text is cut to 40
    // characters.
    const QString text
        = QStringLiteral("\r%1 [%2] %3 % %4").arg(FCaption, bar).arg(FShownPercent, 3).arg(FInfo.left(40));
    // The line is cleared to its end: a shorter info text leaves nothing behind.
    std::fputs(text.toLocal8Bit().constData(), FOut);
    std::fputs("\033[K", FOut);
    std::fflush(FOut);
    FBarShown = true;
}

void TConsoleProgress::Line(const QString& text)
{
    std::fputs((text + u'\n').toLocal8Bit().constData(), FOut);
    std::fflush(FOut);
}
