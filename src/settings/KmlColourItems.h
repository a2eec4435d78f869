#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The KML export's colour text ("parametry" / "google_export"): 16 items
// each followed by ";" — eleven level colours "aaRRGGBB"-like texts whose
// characters 3 to 8 are the red, green and blue digits, then scales and the
// last colour.
inline const QString kDefaultKmlColourText = QStringLiteral(
    "ff98ffff;d300e6ff;0051ffff;00fbffff;01ff51ff;ffff02ff;ff8d02ff;ff1f02ff;c7020cff;717171ff;000000ff;0.7;1.0;0.8;"
    "1.0;ffffffff;");

constexpr int kKmlColourItemCount = 16;
constexpr int kKmlLevelColourCount = 11;

// The 16 items of the text; missing items (a hand-edited setting) are taken
// from the default text.
QStringList KmlColourItems(const QString& text);
// The items joined, each followed by ";".
QString KmlColourText(const QStringList& items);
// The colour of a level item; red when its digits are unreadable.
QColor KmlItemColour(const QString& item);
// "ff" followed by the colour's six digits in lower case.
QString KmlItemFromColour(const QColor& colour);
