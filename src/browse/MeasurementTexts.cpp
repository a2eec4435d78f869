/*
 * Appends the translated recording mark to a measurement's name and leaves other names unchanged.
 */
#include "browse/MeasurementTexts.h"

#include "core/Translation.h"

QString MeasurementListName(const QString& name, bool recording)
{
    if (!recording)
        return name;
    return name + QLatin1Char(' ') + TrText(QStringLiteral("(nahrává se)"));
}
