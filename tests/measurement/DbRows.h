#pragma once

#include "database/fb/FbAttachment.h"
#include "database/fb/FbStatement.h"
#include "database/fb/FbTransaction.h"

#include <QStringList>

// Rows of a query as "cell|cell|...", read in a transaction of their own.
inline QStringList DbRows(TFbAttachment& reader, const QString& sql)
{
    TFbTransaction transaction(reader);
    transaction.Start();
    QStringList rows;
    {
        TFbStatement query(transaction, sql);
        query.Execute();
        while (query.Fetch()) {
            QStringList cells;
            for (int i = 0; i < query.FieldCount(); ++i)
                cells << query.Value(i).toString();
            rows << cells.join('|');
        }
    }
    transaction.Commit();
    return rows;
}
