#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TCoordinateField;

// A named position offered in "Z bodu": the GPS fix, favourite points.
struct TNamedPosition
{
    QString Name;
    double LatDec = 0;
    double LonDec = 0;
};

// "Kreslení do mapy": an azimuth line from a point. The name follows the
// chosen point and azimuth until the user types into it.
class TfDrawAdd : public QDialog
{
    Q_OBJECT

public:
    using TColorChooser = std::function<QColor(QWidget*, const QColor&)>;

    // editing: an existing drawing, whose name is never filled in.
    TfDrawAdd(const QList<TNamedPosition>& points, bool editing, QWidget* parent = nullptr,
        TColorChooser chooseColor = {});

    // Selects the first point whose name equals it and takes its position.
    void SetPointName(const QString& name);
    void SetLatitudeText(const QString& lettered);
    void SetLongitudeText(const QString& lettered);
    void SetPosition(double latDec, double lonDec);
    void SetAzimuthText(const QString& text);
    void SetColorHex(const QString& hex);
    void SetNazev(const QString& name);
    void SetPopis(const QString& description);
    void SetZobrazit(bool shown);

    // Trimmed, "," as "."; its number is 0 when it does not convert.
    QString AzimuthText() const;
    double Azimuth() const;
    // Empty when no point is selected.
    QString PointName() const;
    // Letter and number ("N50.08").
    QString LatitudeText() const;
    QString LongitudeText() const;
    QString ColorHex() const;
    QString Nazev() const;
    QString Popis() const;
    bool Zobrazit() const;

    QComboBox* cbbZBodu;
    QLineEdit* edtAzimut;
    TCoordinateField* pnlSirka;
    TCoordinateField* pnlDelka;
    QPushButton* btnBarva;
    QLineEdit* edtNazev;
    QLineEdit* edtPopis;
    QCheckBox* chkZobrazit;
    QPushButton* btnZrusit;
    QPushButton* btnUlozit;

private:
    void PointChosen(int index);
    void SuggestName();
    void UpdateSaveButton();
    void ChooseColor();

    QList<TNamedPosition> FPoints;
    bool FEditing;
    bool FNameTyped = false;
    TColorChooser FChooseColor;
    QColor FColor { 255, 0, 0 };
};
