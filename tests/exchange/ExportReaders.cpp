#include "ExportReaders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct TRun
{
    int Exit = -1;
    QByteArray Out;
    QByteArray Err;
};

TRun Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    TRun run;
    if (!process.waitForFinished(120000)) {
        ADD_FAILURE() << program.toStdString() << " did not run: " << process.errorString().toStdString();
        return run;
    }
    run.Exit = process.exitCode();
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}

const char* const kXlrdScript = R"(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1], logfile=sys.stderr)
sheet = book.sheet_by_index(0)
print(json.dumps([[str(sheet.cell_value(r, c)) for c in range(sheet.ncols)] for r in range(sheet.nrows)]))
)";

} // namespace

QList<QStringList> XlrdRows(const QString& path)
{
    const TRun run = Run(QStringLiteral(DEBIAN_PYTHON), { QStringLiteral("-c"), QString::fromUtf8(kXlrdScript), path });
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    QList<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(run.Out).array()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        // xlrd pads short rows to the sheet's width.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        rows << cells;
    }
    return rows;
}

QString XmllintErrors(const QString& path)
{
    const TRun run = Run(QStringLiteral(XMLLINT), { QStringLiteral("--noout"), path });
    return run.Exit == 0 ? QString() : QString::fromUtf8(run.Err) + QStringLiteral(" exit ") + QString::number(run.Exit);
}

QStringList KmlElementTexts(const QString& path, const QString& element)
{
    const TRun run = Run(QStringLiteral(XMLLINT),
        { QStringLiteral("--xpath"), QStringLiteral("//*[local-name()='%1']/text()").arg(element), path });
    // xmllint ends with 10 and says so when nothing matched; anything else is a failure.
    if (run.Exit == 10 && run.Err.contains("XPath set is empty"))
        return {};
    if (run.Exit != 0) {
        ADD_FAILURE() << "xmllint --xpath on " << path.toStdString() << ": exit " << run.Exit << " "
                      << run.Err.toStdString();
        return {};
    }
    // One text per element: xmllint prints them one after another.
    QStringList texts;
    for (const QString& text : QString::fromUtf8(run.Out).split(u'\n'))
        if (!text.trimmed().isEmpty())
            texts << text;
    return texts;
}
