#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

// The "Uložit" and "Zrušit" buttons of a dialog, right-aligned in a row.
// Neither is pressed by Enter on its own (the fields decide what Enter
// does); "Zrušit" rejects the dialog.
struct TSaveCancelButtons
{
    explicit TSaveCancelButtons(QDialog* dialog);

    QPushButton* btnUlozit;
    QPushButton* btnZrusit;
    QHBoxLayout* Row;
};
