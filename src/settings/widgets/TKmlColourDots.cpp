/*
 * Shows one clickable colour dot for each level of the KML export scale, each with its level above
 * it, and keeps the colours as the item list FItems. FItems starts from the default colour text,
 * so the dots are painted before Load. A click opens the colour dialog, and the chosen colour is
 * written into FItems and all dots are repainted. ColourText gives the list back as text.
 */
#include "TKmlColourDots.h"

#include "core/Translation.h"
#include "settings/KmlColourItems.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {
constexpr int kDotSize = 20;

int ItemOfTag(int tag)
{
    // Maps a tag to its item: tag 100 gives item 0 and tag 70 gives |70 - 100| / 10 = 3, the same
    // index i the dot was built with.
    return std::abs(tag - 100) / 10;
}
} // namespace

TKmlColourDots::TKmlColourDots(QWidget* parent)
    : QWidget(parent)
    , FItems(KmlColourItems(kDefaultKmlColourText))
{
    setObjectName(QStringLiteral("pnlKmlColours"));
    auto* layout = new QGridLayout(this);
    for (int i = 0; i < kKmlLevelColourCount; ++i) {
        // Tags go 100, 90, 80 and so on; the label shows the tag negated, so tag 100 reads "-100".
        const int tag = 100 - 10 * i;
        auto* scale = new QLabel(QString::number(-tag), this);
        scale->setAlignment(Qt::AlignCenter);
        layout->addWidget(scale, 0, i);
        auto* dot = new QToolButton(this);
        dot->setObjectName(QStringLiteral("img%1").arg(tag));
        dot->setAutoRaise(true);
        dot->setIconSize({ kDotSize, kDotSize });
        layout->addWidget(dot, 1, i, Qt::AlignCenter);
        connect(dot, &QToolButton::clicked, this, [this, tag] { ChooseColour(tag); });
        FDots << dot;
    }
    Repaint();
}

void TKmlColourDots::Load(const QString& colourText)
{
    FItems = KmlColourItems(colourText);
    Repaint();
}

QString TKmlColourDots::ColourText() const
{
    return KmlColourText(FItems);
}

void TKmlColourDots::SetDotColour(int tag, const QColor& colour)
{
    FItems[ItemOfTag(tag)] = KmlItemFromColour(colour);
    Repaint();
}

void TKmlColourDots::Repaint()
{
    for (int i = 0; i < FDots.size(); ++i) {
        QPixmap picture(kDotSize, kDotSize);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::black);
        painter.setBrush(KmlItemColour(FItems.at(i)));
        // The circle is inset by one pixel so its outline fits inside the 20-pixel icon.
        painter.drawEllipse(1, 1, kDotSize - 2, kDotSize - 2);
        FDots[i]->setIcon(picture);
    }
}

void TKmlColourDots::ChooseColour(int tag)
{
    const QColor chosen
        = QColorDialog::getColor(KmlItemColour(FItems.at(ItemOfTag(tag))), this, TrText(QStringLiteral("Barva")));
    // Cancel gives an invalid colour and leaves the item as it was.
    if (chosen.isValid())
        SetDotColour(tag, chosen);
}
