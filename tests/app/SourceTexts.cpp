/*
 * Collects user-visible texts from C++ sources. ProgramSourceTexts walks every .cpp and .h file
 * under a folder and passes each one to TLiteralReader, which scans it character by character. The
 * reader skips comments and character literals and joins adjacent string literals into one text.
 * Everything else goes into FCode, so that the code just before a literal can be matched to find
 * the call it is passed to. A literal is kept when it has a Czech letter or goes straight to
 * TrText or TrFormat, and it is marked LogOnly when handed straight to WriteErrorLogQuietly.
 */
#include "SourceTexts.h"

#include "TextSweep.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// Reads C++ source: comments skipped, literals joined and unescaped, and
// the code before each literal kept to see which call it goes to.
class TLiteralReader
{
public:
    TLiteralReader(const QString& file, const QString& source)
        : FFile(file)
        , FSource(source)
    {
    }

    void Read(QList<TSourceText>& texts)
    {
        while (FPos < FSource.size()) {
            // Comment openers are checked before quotes, so quotes inside comments are never read
            // as literals. A // inside a string does no harm, because ReadLiteral consumes the
            // whole literal first.
            if (At("//"))
                SkipTo(QStringLiteral("\n"));
            else if (At("/*"))
                SkipTo(QStringLiteral("*/"));
            else if (FSource[FPos] == QLatin1Char('"'))
                ReadLiteral(texts);
            else if (FSource[FPos] == QLatin1Char('\'') && StartsCharacter())
                Quoted(QLatin1Char('\''));
            else
                FCode += Next();
        }
    }

private:
    bool At(const char* text) const { return FSource.mid(FPos, int(qstrlen(text))) == QLatin1String(text); }

    // A quote after a word is a digit separator (1'000, 0xFF'FF), unless the
    // word is a character literal's prefix (u'/', L'x', u8'x').
    bool StartsCharacter() const
    {
        int start = FPos;
        while (start > 0 && (FSource[start - 1].isLetterOrNumber() || FSource[start - 1] == QLatin1Char('_')))
            --start;
        // An empty word is a plain 'x'. For 1'000 the word is 1, which is not in the list, so the
        // quote is kept as code.
        static const QStringList prefixes { QString(), QStringLiteral("u"), QStringLiteral("U"),
            QStringLiteral("L"), QStringLiteral("u8") };
        return prefixes.contains(FSource.mid(start, FPos - start));
    }

    QChar Next()
    {
        const QChar c = FSource[FPos++];
        FLine += c == QLatin1Char('\n') ? 1 : 0;
        return c;
    }

    void SkipTo(const QString& end)
    {
        while (FPos < FSource.size() && FSource.mid(FPos, end.size()) != end)
            Next();
        // The end marker is consumed too. A comment left open runs to the end of the file.
        for (int i = 0; i < end.size() && FPos < FSource.size(); ++i)
            Next();
    }

    QString Quoted(QChar quote)
    {
        // Only n, r and t are translated. Any other escaped character is kept as itself, so a
        // backslash and a quote give a quote.
        static const QMap<QChar, QChar> escapes { { QLatin1Char('n'), QLatin1Char('\n') },
            { QLatin1Char('r'), QLatin1Char('\r') }, { QLatin1Char('t'), QLatin1Char('\t') } };
        QString text;
        Next();
        while (FPos < FSource.size() && FSource[FPos] != quote) {
            QChar c = Next();
            if (c == QLatin1Char('\\') && FPos < FSource.size()) {
                c = Next();
                c = escapes.value(c, c);
            }
            text += c;
        }
        // A quote left open ends with the file.
        if (FPos < FSource.size())
            Next();
        return text;
    }

    void ReadLiteral(QList<TSourceText>& texts)
    {
        // Matches a name and an opening bracket at the very end of the preceding code, optionally
        // followed by one of the Qt string wrappers. For TrText(QStringLiteral( the captured
        // caller is TrText.
        static const QRegularExpression call(QStringLiteral(
            R"((\w+)\s*\(\s*(?:(?:QStringLiteral|QString::fromUtf8|QString::fromLatin1|QLatin1String)\s*\(\s*)?$)"));
        // The line of the literal's first part, taken before reading moves FLine on.
        const int line = FLine;
        QString text;
        for (;;) {
            text += Quoted(QLatin1Char('"'));
            // Looks past whitespace for another opening quote and only then steps over the
            // whitespace, so FLine counts its newlines. For example, "a" "b" is read as ab.
            int next = FPos;
            while (next < FSource.size() && FSource[next].isSpace())
                ++next;
            if (next >= FSource.size() || FSource[next] != QLatin1Char('"'))
                break;
            while (FPos < next)
                Next();
        }
        const QString caller = call.match(FCode.right(120)).captured(1);
        // An empty literal takes the place of the one read. So in TrFormat("a", "b") the second
        // literal finds no caller, and only a call's first argument counts as handed straight in.
        FCode += QStringLiteral("\"\"");
        if (HasCzechLetters(text) || caller == QLatin1String("TrText") || caller == QLatin1String("TrFormat"))
            texts.append({ FFile, line, text, caller == QLatin1String("WriteErrorLogQuietly") });
    }

    QString FFile;
    QString FSource;
    QString FCode;
    int FPos = 0;
    int FLine = 1;
};

} // namespace

QList<TSourceText> ProgramSourceTexts(const QString& folder)
{
    QList<TSourceText> texts;
    QDirIterator files(folder, { QStringLiteral("*.cpp"), QStringLiteral("*.h") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Paths are stored relative to the folder: mid drops the folder and the slash after it.
        TLiteralReader(file.fileName().mid(folder.size() + 1), QString::fromUtf8(file.readAll())).Read(texts);
    }
    return texts;
}
