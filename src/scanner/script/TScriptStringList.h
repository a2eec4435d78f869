#pragma once

#include "TScriptObject.h"

#include <QChar>
#include <QString>
#include <QStringList>

// The script's TStringList: a list of texts with the text forms of the
// classic string list (Text, DelimitedText, CommaText).
class TScriptStringList : public TScriptObject
{
public:
    explicit TScriptStringList(const TScriptClass& objectClass);

    QStringList Items;
    QChar Delimiter = u',';
    QChar QuoteChar = u'"';
    bool StrictDelimiter = false;
    bool CaseSensitive = false;

    // Index of the first item equal to text (ignoring case unless CaseSensitive); -1 when none.
    int IndexOf(const QString& text) const;

    // Every item followed by CR LF.
    QString Text() const;
    // Lines ended by CR LF, LF or CR; a final line break adds no empty item.
    void SetText(const QString& text);

    QString DelimitedText() const;
    void SetDelimitedText(const QString& text);
    // DelimitedText with "," and '"', blanks separating too.
    QString CommaText() const;
    void SetCommaText(const QString& text);

    void Release() override;

private:
    QString JoinDelimited(QChar delimiter, QChar quote, bool strict) const;
    void SplitDelimited(const QString& text, QChar delimiter, QChar quote, bool strict);
};
