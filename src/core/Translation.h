#pragma once

#include <QString>
#include <QVariantList>

// The seam to the translation engine. Until one is installed, texts are their
// own translation. The engine is installed and used on the UI thread only.
class ITranslator
{
public:
    virtual ~ITranslator() = default;
    // The stored translation of a Czech text, or the text itself.
    virtual QString Translate(const QString& text, const QString& name) const = 0;
};

// Installs (or, with nullptr, removes) the engine; the caller keeps ownership.
void SetTranslator(const ITranslator* translator);

// The text in the selected language; the Czech wording is the key.
QString TrText(const QString& text, const QString& name = QString());

// The translated format text filled with the arguments; when the translation's
// placeholders do not fit the arguments, the Czech format text is used.
QString TrFormat(const QString& format, const QVariantList& arguments, const QString& name = QString());
