#pragma once

#include <QString>
#include <QVariant>
#include <array>

// The eleven level styles of the KML exports from the setting
// "parametry"/"google_export": items 0 to 10 the colours of the styles 100,
// 90, ..., 0, then the icon and label scales of the normal and the
// highlighted style. An item missing from the setting keeps its default.
//
// A colour item is stored as red, green, blue, alpha ("ff1f02ff" is an opaque
// red), the reading under which the default list is a graded palette; KML
// wants alpha, blue, green, red, so the items are converted on the way out.
struct TKmlStyleSettings
{
    static constexpr int kStyleCount = 11;

    std::array<QString, kStyleCount> Colors;
    QString IconScale;
    QString IconScaleHigh;
    QString LabelScale;
    QString LabelScaleHigh;

    static TKmlStyleSettings FromSetting(const QString& googleExport);
};

// "rrggbbaa" to KML's "aabbggrr"; anything else is kept as stored.
QString KmlColor(const QString& item);

// A placemark's level: its name text and its style (the absolute value
// clamped to 100, rounded down to tens). A level that is not an integer
// (NULL) shows as "-1" with the style 100.
struct TKmlLevel
{
    QString Text;
    int Style = 100;
};
TKmlLevel KmlLevel(const QVariant& level);
