#pragma once

#include <QDialog>

class QProgressBar;

// "Přidávání bodů do mapy...": the progress of points going onto the map.
// The user cannot close it; the work closes it when done.
class TfNalezeneDoMapy : public QDialog
{
    Q_OBJECT

public:
    explicit TfNalezeneDoMapy(QWidget* parent = nullptr);

    QProgressBar* pbPrubeh;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
