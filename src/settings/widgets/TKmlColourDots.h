#pragma once

#include <QStringList>
#include <QWidget>

class QToolButton;

// The eleven colour dots of the KML export (group "Volba barev pro export do
// GoogleEarth"), under the scale -100 to 0: the dot with tag t edits item
// |t - 100| / 10 of the colour text.
class TKmlColourDots : public QWidget
{
    Q_OBJECT

public:
    explicit TKmlColourDots(QWidget* parent = nullptr);

    // Missing items are filled in from the default text.
    void Load(const QString& colourText);
    QString ColourText() const;
    // What a click on the dot with that tag does once the colour is chosen.
    void SetDotColour(int tag, const QColor& colour);

private:
    void Repaint();
    void ChooseColour(int tag);

    QStringList FItems;
    QList<QToolButton*> FDots;
};
