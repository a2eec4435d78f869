/*
 * Checks the device dialog's texts into a TZarizeni and stops at the first failing field, with its
 * translated warning in Error. Integers are read trimmed. The coordinates are first rewritten to
 * the locale's decimal separator, then read either as packed DDMMSS digits or as locale decimals.
 * The hemisphere letters must be one character each.
 */
#include "browse/DeviceForm.h"

#include "core/Coordinates.h"
#include "core/Translation.h"
#include "database/DbSchema.h"

namespace {

bool IsInteger(const QString& text, int* value = nullptr)
{
    bool ok = false;
    // toInt fails on empty or blank text, so an empty field is refused; value is written only on
    // success.
    const int number = text.trimmed().toInt(&ok);
    if (ok && value)
        *value = number;
    return ok;
}

bool IsLongInteger(const QString& text)
{
    bool ok = false;
    // Only says whether the trimmed text is a whole number; the packed digits are converted later,
    // by Degrees.
    text.trimmed().toLongLong(&ok);
    return ok;
}

// A coordinate magnitude; kNotANumber when the text does not convert.
double Degrees(const QString& text, bool packed, const QLocale& locale)
{
    // Packed digits are read with "N" for both axes; the hemisphere comes separately from the
    // letter fields.
    if (packed)
        return PackedDmsToDegrees(text, QStringLiteral("N"));
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    return ok ? value : kNotANumber;
}

} // namespace

TDeviceFormResult CheckDeviceForm(const TDeviceFormInput& input, const QLocale& locale)
{
    TDeviceFormResult result;
    TZarizeni& device = result.Device;
    // Returns the result as it stands, so fields filled before the failure stay set; Error alone
    // marks it refused.
    const auto refuse = [&result](const char* message) {
        result.Error = TrText(QString::fromUtf8(message));
        return result;
    };
    if (!IsValidMacText(input.Mac))
        return refuse("Špatně zadaná MAC adresa!");
    if (!IsInteger(input.Freq, &device.Freq))
        return refuse("Frekvence musí být číslo!");
    if (!IsInteger(input.Level, &device.Level))
        return refuse("Level musí být číslo!");
    if (!IsInteger(input.Azimut, &device.Azimut))
        return refuse("Azimut musí být číslo!");

    // Either separator typed becomes the locale's: in a comma locale "50.5" turns into "50,5",
    // which the dialog then shows.
    const QChar separator = locale.decimalPoint().at(0);
    const QChar other = separator == u',' ? u'.' : u',';
    result.Lat = QString(input.Lat).replace(other, separator);
    result.Long = QString(input.Long).replace(other, separator);
    // The packed form applies only when neither coordinate has the separator; if just one has it,
    // both are read as decimals, so "50" means 50 degrees.
    const bool packed = !result.Lat.contains(separator) && !result.Long.contains(separator);
    if (packed ? !IsLongInteger(result.Lat) : Degrees(result.Lat, false, locale) == kNotANumber)
        return refuse("Špatně zadaná zeměpisná šířka!");
    if (packed ? !IsLongInteger(result.Long) : Degrees(result.Long, false, locale) == kNotANumber)
        return refuse("Špatně zadaná zeměpisná délka!");
    // Digits that are too few for degrees, minutes and seconds do not convert.
    device.LatCoord = Degrees(result.Lat, packed, locale);
    if (device.LatCoord == kNotANumber)
        return refuse("Špatně zadaná zeměpisná šířka!");
    device.LongCoord = Degrees(result.Long, packed, locale);
    if (device.LongCoord == kNotANumber)
        return refuse("Špatně zadaná zeměpisná délka!");

    const QString latChar = input.LatChar.trimmed();
    const QString longChar = input.LongChar.trimmed();
    if (latChar.size() != 1 || longChar.size() != 1)
        return refuse("Špatně zadané souřadnice!");
    device.LatChar = latChar.at(0);
    device.LongChar = longChar.at(0);
    device.Mac = input.Mac.trimmed();
    device.Ssid = input.Ssid.left(kSsidColumnSize);
    device.RadioName = input.RadioName.left(kRadioNameColumnSize);
    // Noise and SNR are not typed in the dialog; the level cell then shows e.g. "-70/-1/-1".
    device.Noise = -1;
    device.Snr = -1;
    return result;
}
