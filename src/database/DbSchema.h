#pragma once

#include <QString>
#include <QStringList>

// The schema of the main database, version "4".
inline const QString kDbSchemaVersion = QStringLiteral("4");

// Sizes of the text columns the program writes; values are cut to them.
inline constexpr int kMacColumnSize = 17;
inline constexpr int kMacAttribColumnSize = 10;
inline constexpr int kSsidColumnSize = 50;
inline constexpr int kRadioNameColumnSize = 50;
inline constexpr int kMeasNameColumnSize = 1000;
inline constexpr int kComputerColumnSize = 500;
inline constexpr int kProviderNameColumnSize = 1000;
inline constexpr int kVendorMacColumnSize = 17;
inline constexpr int kVendorNameColumnSize = 500;
inline constexpr int kCharColumnSize = 1;

// Every statement that creates the schema, in the order they run: the
// generators with their restarts, the tables, the primary keys, the unique
// constraints, the indexes, the triggers.
QStringList DbSchemaStatements();

// Single statements that the schema upgrade repeats.
QString CreateTableStatement(const QString& table);
// A latitude or longitude of SEZNAM made signed by its letter ('S', 'W'),
// written with the table alias given (empty for none). The search states its
// position criterion in these words, so that the indexes on the same
// expressions serve it.
QString SignedLatitudeExpression(const QString& alias);
QString SignedLongitudeExpression(const QString& alias);

// An index added after the first schema: a new database gets it with the
// others, an older one when it is opened (beside the version steps, so that
// no other installation sees a schema version it does not know).
struct TAddedIndex
{
    QString Name;
    QString Statement;
};
// The MAC in any letter case for the device detail window (hand-typed MACs
// are stored as typed); the search's date, operator and signed position, so
// that a search of ten years' rows reads only what matches. The frequency
// has none: the live association lookup names the frequency beside the MAC,
// and the engine could take the far wider frequency index for it.
const QList<TAddedIndex>& AddedIndexes();
QString CreateTriggerStatement(const QString& table);

// The version row written after a successful creation.
QString DbSchemaVersionInsert();
