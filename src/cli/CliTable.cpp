/*
 * Renders a TCliTable as an aligned table, CSV or JSON; Text picks the renderer. The table and CSV
 * share CellText, so doubles and dates look alike in both, while JSON keeps numbers as numbers.
 */
#include "CliTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>

namespace {

QString CellText(const QVariant& value)
{
    // Doubles always get six decimals, so 1.5 prints as 1.500000.
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'f', 6);
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    return value.toString();
}

QString CsvField(const QString& text)
{
    // Only fields with a comma, quote or line break are quoted; inside them each quote is doubled,
    // so a"b becomes "a""b".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

TCliTable::TCliTable(QStringList columns)
    : FColumns(std::move(columns))
{
}

void TCliTable::AddRow(std::vector<QVariant> values)
{
    // Each row is padded or cut to the column count, so the renderers can index widths and column
    // names by cell position; missing cells become null QVariants and extra cells are dropped.
    values.resize(static_cast<size_t>(FColumns.size()));
    FRows.push_back(std::move(values));
}

QString TCliTable::Text(TCliFormat format) const
{
    switch (format) {
    case TCliFormat::Csv:
        return CsvText();
    case TCliFormat::Json:
        return JsonText();
    case TCliFormat::Table:
        break;
    }
    return AlignedText();
}

QString TCliTable::AlignedText() const
{
    std::vector<qsizetype> widths;
    for (const QString& column : FColumns)
        widths.push_back(column.size());
    for (const auto& row : FRows)
        for (size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], CellText(row[i]).size());
    // Every cell but the last is padded to its column width plus two spaces: a column "id" whose
    // widest cell is "12345" gets width 5 and is padded to 7. The last cell stays unpadded, so
    // lines have no trailing blanks.
    const auto line = [&](const QStringList& cells) {
        QString text;
        for (qsizetype i = 0; i < cells.size(); ++i)
            text += i + 1 < cells.size() ? cells[i].leftJustified(widths[static_cast<size_t>(i)] + 2)
                                         : cells[i];
        return text + u'\n';
    };
    QString text = line(FColumns);
    for (const auto& row : FRows) {
        QStringList cells;
        for (const QVariant& value : row)
            cells << CellText(value);
        text += line(cells);
    }
    return text;
}

QString TCliTable::CsvText() const
{
    QStringList header;
    for (const QString& column : FColumns)
        header << CsvField(column);
    QString text = header.join(u',') + u'\n';
    for (const auto& row : FRows) {
        QStringList cells;
        for (const QVariant& value : row)
            cells << CsvField(CellText(value));
        text += cells.join(u',') + u'\n';
    }
    return text;
}

QString TCliTable::JsonText() const
{
    QJsonArray rows;
    for (const auto& row : FRows) {
        QJsonObject object;
        for (size_t i = 0; i < row.size(); ++i) {
            const QVariant& value = row[i];
            const QString& name = FColumns[static_cast<qsizetype>(i)];
            // Dates are written as ISO text, as in the table; other values go through
            // QJsonValue::fromVariant, so doubles keep their full precision instead of the six
            // decimals of CellText.
            if (value.typeId() == QMetaType::QDate)
                object.insert(name, CellText(value));
            else
                object.insert(name, QJsonValue::fromVariant(value));
        }
        rows.append(object);
    }
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Indented));
}
