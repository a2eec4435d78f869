/*
 * Keeps one global translator pointer, which it does not own, and passes texts and format texts
 * through it when one is set.
 */
#include "Translation.h"

#include "TextFormat.h"

namespace {
const ITranslator* installedTranslator = nullptr;
}

void SetTranslator(const ITranslator* translator)
{
    installedTranslator = translator;
}

QString TrText(const QString& text, const QString& name)
{
    return installedTranslator ? installedTranslator->Translate(text, name) : text;
}

QString TrFormat(const QString& format, const QVariantList& arguments, const QString& name)
{
    bool ok = false;
    const QString translated = FormatText(TrText(format, name), arguments, &ok);
    if (ok)
        return translated;
    // The untranslated format's result is returned without a check, and it is empty if that format
    // does not fit the arguments either.
    return FormatText(format, arguments);
}
