#pragma once

#include <QObject>

class QWidget;
class TCachingThread;
class TNastaveni;
class TSimpleOsmMap;
struct TMbTilesExportArea;

// "Exportovat výřez do MBTiles..." of the map's popup: the area on screen
// at the zooms the user picks goes into an MBTiles file that GIS tools
// read. Tiles missing from the cache are pre-fetched first by the caching
// thread, under the pre-fetch's own rules (size question, user agent,
// proxy); then the file is written from the cache. Both steps show their
// progress and can be cancelled; a cancelled export leaves no file.
class TMbTilesExportCommand : public QObject
{
    Q_OBJECT

public:
    TMbTilesExportCommand(
        const TNastaveni& settings, TSimpleOsmMap& map, TCachingThread& caching, QObject* parent);

    void Run(QWidget* window);

private:
    // False when the user cancelled or the pre-fetch could not start.
    bool Prefetch(const TMbTilesExportArea& area, QWidget* window);
    void Write(const TMbTilesExportArea& area, const QString& path, QWidget* window);

    const TNastaveni& FSettings;
    TSimpleOsmMap& FMap;
    TCachingThread& FCaching;
};
