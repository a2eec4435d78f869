#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What one station of a station run tells its parent: the measurement it
// saved, how long each scan cycle took to become durable, how long its
// end-of-run save took, how many observations it recorded per MAC, and the
// lines of its error log. Written by the station as tab-separated lines.
struct TStationReport
{
    QString Measurement;
    // From the screen's arrival to the commit of the cycle's writes.
    std::vector<double> CommitLatenciesMs;
    double SaveMs = -1;
    // MAC → observations (lines heard).
    QMap<QString, int> Observations;
    QStringList Errors;

    bool Write(const QString& path) const;
    // Nothing when the file is missing or holds a line of no known kind.
    static std::optional<TStationReport> Read(const QString& path);
};
