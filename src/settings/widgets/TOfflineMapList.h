#pragma once

#include <QGroupBox>
#include <QStringList>

class QListWidget;
class QPushButton;

// The offline maps of the map page: MBTiles files in the order the map
// asks them for a tile (the first that holds it wins), added through a
// file dialog, removed, and moved up.
class TOfflineMapList : public QGroupBox
{
    Q_OBJECT

public:
    explicit TOfflineMapList(QWidget* parent = nullptr);

    void Load(const QStringList& files);
    QStringList Files() const;
    // Adds files as the file dialog would; a file listed already stays once.
    void AddFiles(const QStringList& files);

signals:
    void Changed();

private:
    void ChooseFiles();
    void RemoveSelected();
    void MoveSelectedUp();
    void UpdateButtons();

    QListWidget* lstOfflineMaps;
    QPushButton* btnOfflineMapAdd;
    QPushButton* btnOfflineMapRemove;
    QPushButton* btnOfflineMapUp;
};
