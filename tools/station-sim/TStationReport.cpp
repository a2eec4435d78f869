/*
 * Writes a station report as tab-separated lines, each starting with a kind: the measurement, one
 * latency per cycle, the save time, one line per MAC with its count, and one line per error. Write
 * goes through QSaveFile, so the report file appears complete or not at all. Read rebuilds the
 * report and rejects the whole file if any single line is malformed.
 */
#include "TStationReport.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Tabs and line breaks become spaces so that free text cannot split a field or a line. Only the
// measurement and the errors pass through here; MACs are written as they are.
QString OneLine(const QString& text)
{
    QString line = text;
    return line.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

bool TStationReport::Write(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "measurement\t" << OneLine(Measurement) << '\n';
    for (const double latency : CommitLatenciesMs)
        out << "latency_ms\t" << latency << '\n';
    out << "save_ms\t" << SaveMs << '\n';
    for (auto mac = Observations.cbegin(); mac != Observations.cend(); ++mac)
        out << "mac\t" << mac.key() << '\t' << mac.value() << '\n';
    for (const QString& error : Errors)
        out << "error\t" << OneLine(error) << '\n';
    out.flush();
    // commit() replaces the target file only if every write succeeded; otherwise it returns false.
    return file.commit();
}

std::optional<TStationReport> TStationReport::Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    TStationReport report;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        // split() always returns at least one element, so fields[0] exists even for an empty line;
        // such a line then fails the size check.
        const QString& kind = fields[0];
        bool ok = fields.size() >= 2;
        if (ok && kind == QLatin1String("measurement"))
            report.Measurement = fields[1];
        else if (ok && kind == QLatin1String("latency_ms"))
            report.CommitLatenciesMs.push_back(fields[1].toDouble(&ok));
        else if (ok && kind == QLatin1String("save_ms"))
            report.SaveMs = fields[1].toDouble(&ok);
        else if (ok && kind == QLatin1String("mac") && fields.size() == 3)
            report.Observations.insert(fields[1], fields[2].toInt(&ok));
        else if (ok && kind == QLatin1String("error"))
            report.Errors << fields.mid(1).join(QLatin1Char(' '));
        else
            ok = false;
        // A failed number conversion or a line of unknown kind voids the whole report. A repeated
        // measurement line or MAC line simply overwrites the earlier value.
        if (!ok)
            return std::nullopt;
    }
    // An empty file gives a report with default values: an empty measurement and a SaveMs of -1.
    return report;
}
