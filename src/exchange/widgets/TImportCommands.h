#pragma once

#include "exchange/TCsvImport.h"

#include <QObject>
#include <functional>

class QFileDialog;
class QMenu;
class QWidget;
class TDbConnection;
class TMeasurementStore;

// The import commands of the Program menu: scan files ("Importovat data z
// CSV"), WiGLE CSV files ("Importovat WiGLE CSV...") and the database of another installation ("Importovat
// data z auta"), refused while a run is going on, each ending with a summary.
class TImportCommands : public QObject
{
    Q_OBJECT

public:
    // runActive: a run is going on. beforeImport: the live writes are
    // finished, so that the import has the database to itself.
    TImportCommands(TDbConnection& connection, TMeasurementStore& store, std::function<bool()> runActive,
        std::function<void()> beforeImport, QWidget* mainWindow);

    void AddActions(QMenu* menu);

    void ImportCsvFiles();
    void ImportWigleFiles();
    void ImportCarDatabase();

signals:
    // Measurements may have been added: the lists on screen reload.
    void DataImported();

private:
    bool RefusedDuringRun() const;
    // The files chosen in the dialog, each as one measurement, then the
    // summary under its title.
    void ImportScanFiles(QFileDialog* dialog, TScanFileKind kind, const QString& title);

    TDbConnection& FConnection;
    TMeasurementStore& FStore;
    std::function<bool()> FRunActive;
    std::function<void()> FBeforeImport;
    QWidget* FMainWindow;
    QFileDialog* dlgImportCsv;
    QFileDialog* dlgImportWigle;
    QFileDialog* dlgImportCar;
};
