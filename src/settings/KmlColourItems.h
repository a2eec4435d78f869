#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The KML export's colour text ("parametry" / "google_export"): 16 items
// each followed by ";" — eleven level colours as "rrggbbaa" (the only reading
// under which the default list is a graded palette; the export turns them
// into KML's "aabbggrr"), then scales and the last colour.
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
// The colour's six digits in lower case followed by "ff" (opaque).
QString KmlItemFromColour(const QColor& colour);
