#pragma once

#include "database/fb/FbAttachment.h"

#include <QStringList>
#include <QTemporaryDir>

class TFbTransaction;

// A folder for test databases of the embedded engine, removed afterwards.
class TempDatabaseFolder
{
public:
    QString Path(const QString& fileName) const { return FDir.filePath(fileName); }
    // Parameters for a database file in this folder.
    TFbConnectParams Params(const QString& fileName) const;

private:
    QTemporaryDir FDir;
};

// The user-defined metadata of a database as sorted text lines: generators
// with their values, tables with their columns, constraints, indexes and
// triggers (the form of tests/fixtures/database/schema-v4.txt).
QStringList DumpSchema(TFbTransaction& transaction);

// Runs statements without parameters.
void RunSql(TFbTransaction& transaction, const QStringList& statements);
// The first column of the first row, as text; empty without a row.
QString QueryText(TFbTransaction& transaction, const QString& sql);

// Tables and columns of a database made by an old program version.
extern const QStringList kOldSchema;
