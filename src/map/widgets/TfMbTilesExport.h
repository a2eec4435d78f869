#pragma once

#include "map/MbTilesExport.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Export výřezu mapy do MBTiles": the zooms A to B of the area on screen,
// the file to write and whether missing tiles are downloaded first. It
// shows how many tiles the choice makes; the work itself is the caller's.
class TfMbTilesExport : public QDialog
{
    Q_OBJECT

public:
    // The area on screen; the zooms start at the map's own.
    TfMbTilesExport(const TMapViewport& view, QWidget* parent = nullptr);

    TMbTilesExportArea Area() const;
    QString FilePath() const;
    bool DownloadMissing() const;

private:
    void ChooseFile();
    void Update();

    TMapViewport FView;
    QSpinBox* spnZoomFrom;
    QSpinBox* spnZoomTo;
    QLabel* lblTileCount;
    QLineEdit* edtMbTilesFile;
    QPushButton* btnMbTilesFile;
    QCheckBox* chkDownloadMissing;
    QPushButton* btnExport;
    QPushButton* btnCancel;
};
