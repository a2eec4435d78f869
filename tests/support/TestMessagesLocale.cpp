/*
 * Sets LC_ALL while the object lives, then restores the earlier value or unsets the variable.
 */
#include "TestMessagesLocale.h"

#include <QtGlobal>

TestMessagesLocale::TestMessagesLocale(const QByteArray& locale)
    : previous_(qgetenv("LC_ALL"))
    , hadPrevious_(qEnvironmentVariableIsSet("LC_ALL"))
{
    qputenv("LC_ALL", locale);
}

TestMessagesLocale::~TestMessagesLocale()
{
    // Tracked apart from previous_, since an empty value cannot tell "set to empty" from "not
    // set".
    if (hadPrevious_)
        qputenv("LC_ALL", previous_);
    else
        qunsetenv("LC_ALL");
}
