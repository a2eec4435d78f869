#pragma once

#include <QDialog>

class QAbstractItemModel;
class QCheckBox;
class QPushButton;
class QTableView;

// The frame of the favourite point and drawing lists: the list, the box
// "shown on the map", add / edit (also a double click) / delete (asking
// first), "Uložit" and "Zrušit" (also Esc). Edit and delete need a selected
// row; any change, or a click on the box, marks the list changed.
class TfObjectList : public QDialog
{
    Q_OBJECT

public:
    struct TTexts
    {
        QString Title;
        QString ShowOnMap;
        QString Add;
        QString Edit;
        QString Delete;
        QString DeleteQuestion;
    };

    bool Changed() const { return FChanged; }
    bool ShowOnMap() const;

    QTableView* vslSeznam;
    QCheckBox* chkZobrazovat;
    QPushButton* btnPridej;
    QPushButton* btnUprav;
    QPushButton* btnSmaz;
    QPushButton* btnUlozit;
    QPushButton* btnZrusit;

protected:
    TfObjectList(const QString& objectName, const TTexts& texts, bool showOnMap, QWidget* parent);
    // The model is set by the subclass once it exists.
    void SetModel(QAbstractItemModel* model);
    void MarkChanged() { FChanged = true; }

    // True when an item was added / changed.
    virtual bool AddItem() = 0;
    virtual bool EditItem(int row) = 0;
    virtual void DeleteItem(int row) = 0;
    virtual void SaveItems() = 0;

private:
    int SelectedRow() const;
    void UpdateButtons();
    void Add();
    void Edit();
    void Delete();
    void Save();

    QString FDeleteQuestion;
    bool FChanged = false;
};
