#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// How a list command prints its rows.
enum class TCliFormat { Table, Csv, Json };

// Rows of named columns, printed to stdout as an aligned table, CSV (comma
// separated, quoted where needed, a header line) or a JSON array of objects
// whose values keep their type (numbers stay numbers).
class TCliTable
{
public:
    explicit TCliTable(QStringList columns);
    void AddRow(std::vector<QVariant> values);
    QString Text(TCliFormat format) const;

private:
    QString AlignedText() const;
    QString CsvText() const;
    QString JsonText() const;

    QStringList FColumns;
    std::vector<std::vector<QVariant>> FRows;
};
