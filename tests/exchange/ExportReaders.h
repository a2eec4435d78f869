#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

// The export files as other programs read them.

// Every row of the first sheet as python3-xlrd returns it (no code page
// given: the file must name its own). Fails the test when xlrd refuses the file.
QList<QStringList> XlrdRows(const QString& path);

// xmllint --noout: empty when the file is well-formed XML, else its complaint.
QString XmllintErrors(const QString& path);

// The non-blank texts of every element of that name, in document order
// (xmllint --xpath), as XML writes them ("&amp;" for "&"); none when no such
// element has one. Fails the test when xmllint cannot read the file.
QStringList KmlElementTexts(const QString& path, const QString& element);

// The features of a vector file as GDAL reads it (ogr2ogr to GeoJSON): each
// with its "geometry" and "properties". Options go after the source (a layer
// name, "-oo NAME=VALUE"). Fails the test when ogr2ogr refuses the file.
QJsonArray OgrFeatures(const QString& source, const QStringList& options = {});

// The points of a WiGLE CSV file as GDAL's CSV driver reads them: the format
// line before the header is passed over, the positions are taken from
// CurrentLongitude and CurrentLatitude.
QJsonArray OgrWigleFeatures(const QString& path);

// gpsbabel -t -i gpx: the number of track points it reads; fails the test
// when gpsbabel complains.
int GpsbabelTrackPoints(const QString& path);
