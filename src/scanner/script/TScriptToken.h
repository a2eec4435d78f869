#pragma once

#include <QString>

enum class TScriptTokenKind
{
    End,
    Identifier,
    Keyword, // Text in lower case
    Symbol,  // Text: one of + - * / = < > <> <= >= := ( ) [ ] , ; : . .. ^ @
    Integer,
    Real,
    String   // Text: the value; a one-character text is a Char literal
};

struct TScriptToken
{
    TScriptTokenKind Kind = TScriptTokenKind::End;
    QString Text;
    qint64 IntValue = 0;
    double RealValue = 0;
    int Line = 0;
    int Column = 0;

    bool Is(TScriptTokenKind kind, const char* text) const { return Kind == kind && Text == QLatin1String(text); }
    bool IsSymbol(const char* text) const { return Is(TScriptTokenKind::Symbol, text); }
    bool IsKeyword(const char* text) const { return Is(TScriptTokenKind::Keyword, text); }
    // How the token reads in a message.
    QString Display() const;
};
