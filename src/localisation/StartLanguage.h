#pragma once

#include "TLngFile.h"

#include <QList>
#include <QString>

// The language a start of the window or a run of skarvo-cli shows: the
// language the program folder's settings name ("program"/"jazyk") when they
// name one; otherwise the user's: Czech for a Czech locale, else the
// language file of the locale's language, else English. Czech also when
// none of them has a file.
QString StartLanguageName(
    const QString& configured, const QList<TLngFile>& languages, const QString& localeName);

// The locale the user reads messages in: LC_ALL, else LC_MESSAGES, else
// LANG (empty when none is set).
QString MessagesLocaleName();
