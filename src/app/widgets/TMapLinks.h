#pragma once

#include <QObject>

class QTabWidget;
class QWidget;
class TDbConnection;
class TMapCommands;
class TMeasDataPage;
class TMeasurementTab;
class TRecording;
class TSearchPage;

// The map's links to the rest of the window: the watched devices drawn with
// the look the user picks and shown on the map from the watch list, the
// estimates and coverage of the stored data, the occupancy command of the
// map's popup, the search results added to the map from the search list's
// popup, and the GPS marker and fix from the GPS worker.
class TMapLinks : public QObject
{
    Q_OBJECT

public:
    struct TPages
    {
        QTabWidget& Pages;
        TMeasurementTab& Measurement;
        TMeasDataPage& MeasData;
        TSearchPage& Search;
    };

    // Questions open over mainWindow, which also owns the links.
    TMapLinks(TMapCommands& map, const TPages& pages, TRecording& recording, TDbConnection& connection,
        QWidget* mainWindow);

private:
    void LinkWatchList(TRecording& recording);
    void LinkStoredData(TDbConnection& connection);
    void LinkSearchResults(TDbConnection& connection);
    // Every row of the last search, over all its pages.
    void AddSearchResults(TDbConnection& connection);
    void LinkGps(TRecording& recording);
    void ShowMapPage();

    TMapCommands& FMap;
    TPages FPages;
    QWidget* FMainWindow;
};
