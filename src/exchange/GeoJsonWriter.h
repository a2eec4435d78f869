#pragma once

#include "core/Coordinates.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

class QIODevice;

// A feature's properties in order: a null QVariant is written as null, a
// number as a number, anything else as a string.
using TGeoProperties = QList<QPair<QString, QVariant>>;

// An RFC 7946 FeatureCollection written feature by feature (UTF-8, one
// feature a line, longitude before latitude), so a file of any size is
// written in flat memory. Every text is escaped for JSON. A failed write
// throws TExportError.
class TGeoJsonWriter
{
public:
    explicit TGeoJsonWriter(QIODevice& out);

    void Begin();
    // Without a position the feature's geometry is null: RFC 7946 keeps
    // unlocated features, so a row without a GPS fix keeps its data.
    void Point(const std::optional<TGeoPosition>& position, const TGeoProperties& properties);
    // A closed ring: the first position is repeated at the end.
    void Polygon(const QList<TGeoPosition>& outline, const TGeoProperties& properties);
    void End();

private:
    void Feature(const QString& geometry, const TGeoProperties& properties);
    void Write(const QString& text);

    QIODevice& FOut;
    bool FFirst = true;
};

// The text as a JSON string, quotes included.
QString JsonString(const QString& text);
