#pragma once

#include <QString>
#include <QVariantList>

// One compiler or run-time message of a script. It keeps the Czech format
// text and its arguments: worker threads format the Czech text, the UI
// thread can show it in the selected language.
struct TScriptMessage
{
    int Line = 0;
    int Column = 0;
    QString Format;
    QVariantList Arguments;

    // The message in Czech.
    QString Text() const;
    // The message in the selected language (UI thread only).
    QString TranslatedText() const;
};
