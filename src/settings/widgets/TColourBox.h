#pragma once

#include <QColor>
#include <QPushButton>

// A colour box: a button filled with its colour; a click opens the colour
// dialog preset with it. Emits ColourChanged when the user chose another one.
class TColourBox : public QPushButton
{
    Q_OBJECT

public:
    explicit TColourBox(QWidget* parent = nullptr);

    QColor Colour() const { return FColour; }
    void SetColour(const QColor& colour);

signals:
    void ColourChanged(const QColor& colour);

private:
    void Choose();

    QColor FColour;
};
