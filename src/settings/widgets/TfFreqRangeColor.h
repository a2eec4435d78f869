#pragma once

#include <QColor>
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TColourBox;

// The rule editor "Přidání / editace rozsahu": colour, frequency list,
// description, sound and its two switches. "Uložit" is enabled only while a
// colour is chosen and the frequency list is already clean.
class TfFreqRangeColor : public QDialog
{
    Q_OBJECT

public:
    explicit TfFreqRangeColor(QWidget* parent = nullptr);
    // Values passed in are trimmed; soundFile is a full path.
    TfFreqRangeColor(const QColor& colour, const QString& frequency, const QString& description,
        const QString& soundFile, bool watchList, bool scan, QWidget* parent = nullptr);

    QColor Colour() const;
    // CleanFrequencyList of the field.
    QString Frequency() const;
    QString Description() const;
    // Full path of the chosen sound; empty for none.
    QString SoundFile() const;
    bool SoundForWatchList() const;
    bool SoundForScan() const;

    // "Uložit": warns and stays open on forbidden characters or missing values.
    void Save();

private:
    void ChooseSound();
    void SetSoundFile(const QString& path);
    void UpdateSaveButton();

    TColourBox* clrBarva;
    QLineEdit* edtFrekvence;
    QLineEdit* edtPopis;
    QLabel* lblZvuk;
    QPushButton* btnZvuk;
    QCheckBox* chkZvukWatchlist;
    QCheckBox* chkZvukScan;
    QPushButton* btnUlozit;
    QPushButton* btnZrusit;
    QString FSoundFile;
};
