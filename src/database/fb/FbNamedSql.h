#pragma once

#include <QString>
#include <QStringList>

// SQL with ":name" parameters turned into the "?" markers that Firebird
// prepares; Names holds the name of every marker in order (upper case, a
// name may repeat). Text inside quotes and comments is left alone.
struct TFbNamedSql
{
    QString Sql;
    QStringList Names;
};

TFbNamedSql ParseNamedParameters(const QString& sql);
