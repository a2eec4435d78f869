/*
 * Makes a push button show and edit one colour. SetColour paints the background, and a click runs
 * Choose, which opens the colour dialog and passes a new choice through SetColour and
 * ColourChanged.
 */
#include "TColourBox.h"

#include "core/Translation.h"

#include <QColorDialog>

TColourBox::TColourBox(QWidget* parent)
    : QPushButton(parent)
{
    setMinimumSize(60, 22);
    connect(this, &QPushButton::clicked, this, &TColourBox::Choose);
}

void TColourBox::SetColour(const QColor& colour)
{
    FColour = colour;
    setStyleSheet(colour.isValid() ? QStringLiteral("background-color: %1;").arg(colour.name()) : QString());
}

void TColourBox::Choose()
{
    const QColor chosen = QColorDialog::getColor(FColour.isValid() ? FColour : QColor(Qt::red), this,
        TrText(QStringLiteral("Barva")));
    // Cancel gives an invalid colour and re-choosing the same one changes nothing, so
    // ColourChanged fires only on a real change.
    if (!chosen.isValid() || chosen == FColour)
        return;
    SetColour(chosen);
    emit ColourChanged(chosen);
}
