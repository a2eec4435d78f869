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
// The index the device detail window finds a MAC by in any letter case
// (hand-typed MACs are stored as typed); added to older databases when
// they are opened.
inline const QString kUpperMacIndex = QStringLiteral("IND_SEZNAM_UPPER_MAC");
QString CreateUpperMacIndexStatement();
QString CreateTriggerStatement(const QString& table);

// The version row written after a successful creation.
QString DbSchemaVersionInsert();
