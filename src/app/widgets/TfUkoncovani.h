#pragma once

#include <QWidget>

class TSpinnerPicture;

// The small borderless window "Ukončování ..." with a turning picture, shown
// over the dimmed main window while the program closes. The user cannot
// close it.
class TfUkoncovani : public QWidget
{
    Q_OBJECT

public:
    explicit TfUkoncovani(QWidget* mainWindow);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TSpinnerPicture* FPicture;
};
