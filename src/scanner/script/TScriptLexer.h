#pragma once

#include "TScriptToken.h"

#include <QString>
#include <QVariantList>
#include <vector>

// Cuts script source into tokens: identifiers and keywords (any case),
// numbers (decimal, $hex, reals), strings ('...' with '' and #nn / #$hh
// parts), symbols; comments { }, (* *) and // are skipped. Positions are
// 1-based lines and columns. Throws TScriptCompileError on bad input.
class TScriptLexer
{
public:
    static std::vector<TScriptToken> Tokenize(const QString& source);

private:
    explicit TScriptLexer(const QString& source);

    TScriptToken Next();
    void SkipBlanksAndComments();
    TScriptToken ReadNumber();
    TScriptToken ReadString();
    TScriptToken ReadWord();
    int ReadCharCode();

    QChar At(qsizetype offset = 0) const;
    void Advance(qsizetype count = 1);
    [[noreturn]] void Fail(int line, int column, const QString& format, const QVariantList& arguments = {}) const;

    const QString& FSource;
    qsizetype FPos = 0;
    int FLine = 1;
    int FColumn = 1;
};
