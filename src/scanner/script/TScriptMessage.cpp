/*
 * Renders a message from its format and arguments, either untranslated or through the translation.
 */
#include "TScriptMessage.h"

#include "core/TextFormat.h"
#include "core/Translation.h"

QString TScriptMessage::Text() const
{
    return FormatText(Format, Arguments);
}

QString TScriptMessage::TranslatedText() const
{
    return TrFormat(Format, Arguments);
}
