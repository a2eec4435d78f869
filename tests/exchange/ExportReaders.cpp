/*
 * Runs external readers (python3 with xlrd, xmllint, ogr2ogr and gpsbabel) on files the program
 * exported and turns their output into Qt values the tests can compare. Every call goes through
 * Run, which starts the program, waits up to two minutes and collects the exit code and both
 * output streams. Each reader then records a gtest failure for a non-zero exit, and the GDAL and
 * gpsbabel readers also for any text on stderr. The tool paths come from the DEBIAN_PYTHON,
 * XMLLINT, OGR2OGR and GPSBABEL macros.
 */
#include "ExportReaders.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct TRun
{
    // Stays -1 when the program did not finish, so the callers' exit-code checks fail as well.
    int Exit = -1;
    QByteArray Out;
    QByteArray Err;
};

TRun Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    TRun run;
    // waitForFinished also returns false when the program cannot start; the failure then carries
    // Qt's error text and the empty run is returned.
    if (!process.waitForFinished(120000)) {
        ADD_FAILURE() << program.toStdString() << " did not run: " << process.errorString().toStdString();
        return run;
    }
    run.Exit = process.exitCode();
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}

// Prints every row of the first sheet as one JSON array of strings, each cell passed through str;
// xlrd's log goes to stderr so stdout stays pure JSON.
const char* const kXlrdScript = R"(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1], logfile=sys.stderr)
sheet = book.sheet_by_index(0)
print(json.dumps([[str(sheet.cell_value(r, c)) for c in range(sheet.ncols)] for r in range(sheet.nrows)]))
)";

} // namespace

QList<QStringList> XlrdRows(const QString& path)
{
    // The script runs with -c, and the file path becomes sys.argv[1].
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
    // The exit code is appended so a failure with empty stderr still gives a non-empty result.
    return run.Exit == 0 ? QString() : QString::fromUtf8(run.Err) + QStringLiteral(" exit ") + QString::number(run.Exit);
}

QStringList KmlElementTexts(const QString& path, const QString& element)
{
    // local-name() matches the element whatever its namespace, so KML's default namespace needs no
    // prefix.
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
    // Whitespace-only lines are dropped; a text that itself spans several lines would come back as
    // several entries.
    for (const QString& text : QString::fromUtf8(run.Out).split(u'\n'))
        if (!text.trimmed().isEmpty())
            texts << text;
    return texts;
}

QJsonArray OgrFeatures(const QString& source, const QStringList& options)
{
    // /vsistdout/ makes GDAL write the GeoJSON to standard output, which is parsed here without a
    // temporary file.
    const TRun run = Run(QStringLiteral(OGR2OGR),
        QStringList { QStringLiteral("-f"), QStringLiteral("GeoJSON"), QStringLiteral("/vsistdout/"), source }
            + options);
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    // Any stderr text, warnings included, fails the test.
    EXPECT_EQ(run.Err, QByteArray()) << source.toStdString();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.Out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object().value(QStringLiteral("features")).toArray();
}

QJsonArray OgrWigleFeatures(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // readLine keeps the line end, so this byte count is the offset at which the CSV header
    // begins; /vsisubfile/offset,path hands GDAL the file from there on.
    const qint64 header = file.readLine().size();
    return OgrFeatures(QStringLiteral("CSV:/vsisubfile/%1,%2").arg(header).arg(path),
        { QStringLiteral("-oo"), QStringLiteral("X_POSSIBLE_NAMES=CurrentLongitude"), QStringLiteral("-oo"),
            QStringLiteral("Y_POSSIBLE_NAMES=CurrentLatitude"), QStringLiteral("-oo"),
            QStringLiteral("KEEP_GEOM_COLUMNS=NO") });
}

int GpsbabelTrackPoints(const QString& path)
{
    const TRun run = Run(QStringLiteral(GPSBABEL),
        { QStringLiteral("-t"), QStringLiteral("-i"), QStringLiteral("gpx"), QStringLiteral("-f"), path,
            QStringLiteral("-o"), QStringLiteral("unicsv"), QStringLiteral("-F"), QStringLiteral("-") });
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Err, QByteArray()) << path.toStdString();
    // A header line, then one line per point.
    const QList<QByteArray> lines = run.Out.trimmed().split('\n');
    // One less for the header line; empty output has no header either and counts as 0.
    return run.Out.trimmed().isEmpty() ? 0 : static_cast<int>(lines.size()) - 1;
}
