/*
 * Names measurement runs from the name field, the count of finished runs and the clock. An empty
 * field gives the start stamp, the one-measurement option keeps the field, a stamp left in the
 * field is replaced by a fresh stamp, and a typed name gets the counter in brackets. Both the
 * program's own and the system's short date and time forms are recognised.
 */
#include "MeasName.h"

#include "core/Translation.h"
#include "core/SystemDateTime.h"

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
const QString kTimeFormat = QStringLiteral("hh:mm:ss");

// The program writes its own form; a name typed in the system's short form
// counts too.
bool ReadsAsDate(const QString& text)
{
    return QDate::fromString(text, kDateFormat).isValid() || ParseSystemDate(text).isValid();
}

bool ReadsAsTime(const QString& text)
{
    return QTime::fromString(text, kTimeFormat).isValid() || ParseSystemTime(text).isValid();
}

QString CounterText(int counter)
{
    return QStringLiteral("[%1]").arg(counter);
}

} // namespace

bool IsGeneratedMeasName(const QString& name)
{
    // The positions follow the stamp layout: 10 date characters, " - " at indexes 10 to 12, then 8
    // time characters from index 13.
    return name.length() > 20 && ReadsAsDate(name.left(10)) && ReadsAsTime(name.mid(13, 8));
}

QString NameMeasurementRun(
    const QString& fieldText, int measCounter, bool allDataToOneMeas, const QDateTime& now)
{
    const QString stamp = now.toString(kDateFormat + QStringLiteral(" - ") + kTimeFormat);
    if (fieldText.isEmpty())
        return stamp;
    if (allDataToOneMeas)
        return fieldText;
    if (IsGeneratedMeasName(fieldText))
        return measCounter > 0 ? stamp + CounterText(measCounter) : stamp;
    if (measCounter <= 0)
        return fieldText;
    QString name = fieldText;
    // Example: counter 2 on "Field[1]" removes "[1]" and gives "Field[2]"; a name without "[1]"
    // just gets "[2]" appended.
    const QString previous = CounterText(measCounter - 1);
    const qsizetype at = name.indexOf(previous);
    if (at >= 0)
        name.remove(at, previous.length());
    return name + CounterText(measCounter);
}

QString RecoveredMeasName(const QDate& today)
{
    return today.toString(kDateFormat) + QStringLiteral(" - ") + TrText(QStringLiteral("neuloženo"));
}
