#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One column of a packed select: its name and its type as declared.
struct TFbPackedColumn
{
    QString Name;
    QString Type;
};

// The engine hands a statement's rows over one call each, and over a million
// rows the calls cost more than the reading. This EXECUTE BLOCK runs a
// select through a cursor and fetches its rows straight into the row it
// returns, perRow of them to a row, so that the engine does no other work
// per row: column 0 ("PACKED") holds how many of the row's groups are
// filled, then come perRow groups of the select's columns, each named after
// its column with the group's number appended (MAC_ID0, LEVEL0, MAC_ID1, ...).
// The select's rows keep their order. inputs: the block's parameters as
// "name TYPE", bound under those names; the select refers to them as ":name".
QString PackedSelectSql(
    const QStringList& inputs, const QList<TFbPackedColumn>& columns, const QString& select, int perRow);

// The index of a column of a group in a packed row.
inline int PackedColumnIndex(int group, int column, int columnsPerGroup)
{
    return 1 + group * columnsPerGroup + column;
}
