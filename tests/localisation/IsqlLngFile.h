#pragma once

#include <QList>
#include <QString>

// A DATA row of a language file made by isql-fb, not by the engine.
struct TIsqlRow
{
    QString Form;
    QString Component;
    QString Property;
    QString Original;
    QString Translated;
};

// A row from UTF-8 texts.
TIsqlRow IsqlRow(const char* form, const char* component, const char* property, const char* original,
    const char* translated);

// Creates the language file at path with the schema of a language file,
// the language name and the rows, through an isql-fb script; false (and
// the tool's output in *output) on failure.
bool WriteLngWithIsql(const QString& path, const QString& lngName, const QList<TIsqlRow>& rows, QString* output);
