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
// The frequency as the search's range states it, in the words of its index.
QString SearchFrequencyExpression(const QString& alias);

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
// that a search of ten years' rows reads only what matches; the SSID and the
// radio name, by which the search finds the rows of the values that hold its
// fragment (SearchValueTables). The frequency is indexed as "LAST_FREQ + 0",
// the expression the search states: the live association lookup names the
// plain frequency beside the MAC, and the engine could take the far wider
// frequency index for it. The operators' names, in the order the device
// detail lists them (read in index order, not sorted at full column width
// for each device shown) and as the writer finds an operator by name.
const QList<TAddedIndex>& AddedIndexes();

// A column added after the first schema, in the same way as AddedIndexes.
struct TAddedColumn
{
    QString Table;
    QString Column;
    QString Type;
    QString Statement() const;
};
// TMP_SEZNAM.SEZNAM_ID: a device of the running measurement that was
// already stored while the run went on keeps its temporary row, which names
// its SEZNAM row here (and the run's measurement in MERENI_ID); further
// hearings go on under the temporary key and follow it at the next store.
const QList<TAddedColumn>& AddedColumns();
QString CreateTriggerStatement(const QString& table);

// Indexes of the observation tables that no statement reads by: the live
// writer stores every observation of a drive in the temporary table, the
// save takes each away again and stores it once more, and each active index
// costs an entry every time. They stay defined, as every installation knows
// them, but inactive: a new database has them so, an older one gets them so
// when it is opened.
const QStringList& IdleIndexes();
QString DeactivateIndexStatement(const QString& index);

// The distinct values of a text column of SEZNAM (MAC, LAST_SSID,
// LAST_RADIONAME) in a narrow table of their own, for the search by a
// fragment of the text: when few values hold the fragment, it is looked for
// among the values and the rows that hold a matching value are found by the
// column's index, so that a search of ten years' rows does not test the
// fragment on each row (TSearchCriteria::MatchingRows).
// SEARCH_VALUES_SEZNAM, an after-insert-or-update trigger of SEZNAM, adds a
// value the table does not hold yet, whoever writes the row (the live
// writer, import, synchronisation, an older program); values of deleted
// rows stay and match no row. Equal values that differ in trailing blanks
// are kept apart (a fragment may end in a blank). There is no unique key:
// two stations writing the same new value at once both add it, and the
// search reads the values DISTINCT, so no write ever waits or fails on it.
struct TSearchValues
{
    QString Table;
    QString Column;
    int Size = 0;
};
const QList<TSearchValues>& SearchValueTables();
// The value table of a SEZNAM column (upper case); nullptr when it has none.
const TSearchValues* SearchValuesOf(const QString& column);
// The table and its index.
QStringList CreateSearchValuesStatements(const TSearchValues& values);
// The values of the rows already stored that the table does not hold yet,
// for a database made before the value tables.
QString FillSearchValuesStatement(const TSearchValues& values);
// The table's description says that it holds the values of every row
// stored before it: written with the filling, in its transaction, so that
// a table made but not filled (a start cut off between the two) is filled
// at the next start. A new database has its tables marked so.
inline const QString kSearchValuesFilled = QStringLiteral("Holds the values of every row.");
QString MarkSearchValuesFilledStatement(const TSearchValues& values);
inline const QString kSearchValuesTrigger = QStringLiteral("SEARCH_VALUES_SEZNAM");
QString CreateSearchValuesTriggerStatement();

// The version row written after a successful creation.
QString DbSchemaVersionInsert();
