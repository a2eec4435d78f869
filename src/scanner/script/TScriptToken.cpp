/*
 * Renders a token for a message: a string literal in single quotes, the end as a fixed Czech
 * phrase, anything else as its text.
 */
#include "TScriptToken.h"

QString TScriptToken::Display() const
{
    switch (Kind) {
    case TScriptTokenKind::End:
        return QStringLiteral("konec skriptu");
    case TScriptTokenKind::String:
        return "'" + Text + "'";
    case TScriptTokenKind::Integer:
    case TScriptTokenKind::Real:
    case TScriptTokenKind::Identifier:
    case TScriptTokenKind::Keyword:
    case TScriptTokenKind::Symbol:
        break;
    }
    return Text;
}
