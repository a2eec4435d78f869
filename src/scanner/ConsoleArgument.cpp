/*
 * Checks profile values character by character before they go into console commands on the radio,
 * and gives the translated message shown when a profile is refused.
 */
#include "ConsoleArgument.h"

#include "core/Translation.h"

bool IsSafeConsoleValue(const QString& text, bool withBlanks)
{
    static const QString forbidden = QStringLiteral("\"\\$[]{};");
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c))
            return false;
        if (!withBlanks && (c.isSpace() || c == '='))
            return false;
    }
    return true;
}

bool AreSafeInterfaceAndCountry(const QString& interfaceName, const QString& country)
{
    // Only the interface name is trimmed; the country is checked as given, with blanks allowed.
    return IsSafeConsoleValue(interfaceName.trimmed(), false) && IsSafeConsoleValue(country, true);
}

QString RefusedInterfaceOrCountryText()
{
    return TrText(QStringLiteral("Název rozhraní nebo země obsahuje nepovolené znaky!"));
}
