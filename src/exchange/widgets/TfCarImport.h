#pragma once

#include "exchange/TCarImport.h"

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDbConnection;
class TMeasurementStore;

// "Import dat z auta": the measurements of another installation's database
// listed with check boxes and copied into the main database, each with a
// progress bar of its devices. The copy is opened and counted on a thread
// of its own ("Otevírání databáze", the window dimmed), so a large file
// never freezes the window. The import button interrupts a running import;
// closing is refused meanwhile. A file that cannot be read or opened closes
// the window after its error box.
class TfCarImport : public QDialog
{
    Q_OBJECT

public:
    TfCarImport(TDbConnection& main, TMeasurementStore& store, const QString& DbFile, QWidget* parent = nullptr);
    ~TfCarImport() override;

    const std::vector<TImport>& MeasList() const { return FMeasList; }
    bool ImportInProgress() const { return FImportInProgress; }
    // The working copy is open and its measurements are listed.
    bool Listed() const { return FListed; }

    void btnImportClick();
    void SelectAll();
    void InvertSelection();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnAfterShow();
    bool PrepareWorkingCopy();
    bool OpenWorkingCopy();
    bool ListMeasurements();
    // Blocking database work on a thread of its own; the window cannot be
    // closed meanwhile.
    void InBackground(const std::function<void()>& work, const std::function<void()>& tick = {});
    int64_t Count(const QString& table);
    void AddRow(const TImport& item);
    void ItemChanged(QTreeWidgetItem* row);
    void ShowRowProgress(const TImport& item);
    void ImportChecked();

    TCarImport FImport;
    QString FDbFile;
    std::vector<TImport> FMeasList;
    bool FirstFormShow = false;
    bool FListed = false;
    bool FImportInProgress = false;
    bool FBackgroundWork = false;
    bool FInterruptImport = false;
    QLabel* lblInfoPath;
    QLabel* lblInfoMeasCount;
    QLabel* lblInfoDeviceCount;
    QLabel* lblInfoRecCount;
    QLabel* lblProgressInfo;
    QProgressBar* pbProgressInfo;
    QTreeWidget* vslImport;
    QPushButton* btnImport;
    QPushButton* btnZavrit;
};
