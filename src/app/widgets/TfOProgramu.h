#pragma once

#include <QDialog>

class QLabel;
class TDbInformation;

// "Informace o programu": the program's version and what the main database
// holds. The slow counts are read only when their label is clicked.
class TfOProgramu : public QDialog
{
    Q_OBJECT

public:
    TfOProgramu(TDbInformation& information, QWidget* parent = nullptr);

    // The value shown beside a caption ("Počet měření:"), for tests.
    QString ShownValue(const QString& caption) const;
    // As a click on the value of that caption does.
    void FindOut(const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* AddRow(const QString& caption, const QString& value);

    TDbInformation& FInformation;
    QList<QLabel*> FCaptions;
    QList<QLabel*> FValues;
};
