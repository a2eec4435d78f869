/*
 * Converts coordinates between three forms: the stored form (a magnitude plus a hemisphere
 * letter), signed decimal degrees, and the texts users type, see or import. Parsing accepts "," or
 * "." as the decimal separator. Failures come back as the sentinels kNoCoordinate and kNotANumber,
 * or as an empty std::optional, never as exceptions. NormalizeCoordinateInput packs
 * degree-minute-second input into digits for PackedDmsToDegrees. ParseMacAndPosition builds on it
 * to read a MAC and two coordinates from one line.
 */
#include "Coordinates.h"

#include "Translation.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// The hemisphere letters accepted in texts, compared after upper-casing.
const QString kLetters = QStringLiteral("NSWE");

// Conversion with "." as the decimal separator; blanks around are allowed,
// infinities and NaN are not numbers.
std::optional<double> ToDouble(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString SystemDecimalText(double value)
{
    // Uses 15 significant digits, then the system's decimal point: 50.5 becomes "50,5" in a locale
    // with a decimal comma.
    QString text = QString::number(value, 'g', 15);
    return text.replace('.', QLocale::system().decimalPoint());
}

// "###.########" with "," as separator: no leading zero, trailing zeros dropped.
QString MagnitudeText(double magnitude)
{
    // Eight fixed decimals, then trimmed: 0.5 gives "0.50000000", then ".5", then ",5"; 14.0 gives
    // "14".
    QString text = QString::number(magnitude, 'f', 8);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    if (text.startsWith("0."))
        text.remove(0, 1);
    if (text.isEmpty() || text == "-0")
        text = "0";
    return text.replace('.', ',');
}

QString LetteredText(double value, const QString& letter)
{
    return letter + MagnitudeText(std::abs(value));
}

QChar Hemisphere(bool negative, QChar positiveLetter, QChar negativeLetter)
{
    return negative ? negativeLetter : positiveLetter;
}

bool IsHemisphereLetter(QChar c, const QString& letters)
{
    return letters.contains(c.toUpper());
}

// Seconds written with a fraction keep all three fraction digits in the packed
// form (03.25 → 03250), so hundredths of a second are not lost.
void PadSecondsFraction(QString& text)
{
    const qsizetype point = text.indexOf('.');
    if (point < 0)
        return;
    qsizetype digits = 0;
    while (point + 1 + digits < text.size() && text.at(point + 1 + digits).isDigit())
        ++digits;
    if (digits < 3)
        text.insert(point + 1 + digits, QString(3 - digits, '0'));
}

} // namespace

double ParseDecimalText(const QString& text, double fallback)
{
    QString normalized = text;
    // A decimal comma is accepted by turning it into a point first.
    normalized.replace(',', '.');
    return ToDouble(normalized).value_or(fallback);
}

QString LatitudeLetter(double signedLatitude)
{
    // !(x > 0) sends NaN to S (or W) together with 0 and negative values.
    return Hemisphere(!(signedLatitude > 0), 'N', 'S');
}

QString LongitudeLetter(double signedLongitude)
{
    return Hemisphere(!(signedLongitude > 0), 'E', 'W');
}

TLetteredCoordinate StoredLatitude(double signedLatitude)
{
    // Unlike LatitudeLetter, only values below 0 take S here, so 0 and NaN are stored with N.
    return { std::abs(signedLatitude), Hemisphere(signedLatitude < 0, 'N', 'S') };
}

TLetteredCoordinate StoredLongitude(double signedLongitude)
{
    return { std::abs(signedLongitude), Hemisphere(signedLongitude < 0, 'E', 'W') };
}

QString LetterText(QChar letter)
{
    // A null QChar and an empty text stand for each other.
    return letter.isNull() ? QString() : QString(letter);
}

QChar LetterOf(const QString& text)
{
    return text.isEmpty() ? QChar() : text.front();
}

bool IsNegativeHemisphere(QChar letter)
{
    const QChar upper = letter.toUpper();
    return upper == 'S' || upper == 'W';
}

bool IsNegativeHemisphere(const QString& letter)
{
    // Only a one-character text can count; "SW" or "" is not negative.
    return letter.size() == 1 && IsNegativeHemisphere(letter.front());
}

double SignedCoordinate(double magnitude, QChar letter)
{
    return IsNegativeHemisphere(letter) ? -magnitude : magnitude;
}

QString HemisphereOfText(const QString& coordinateText)
{
    if (coordinateText.isEmpty())
        return QString();
    const QChar last = coordinateText.back().toUpper();
    // A text ending in a digit or any other character yields "?", which ApplyHemisphereSign turns
    // into kNoCoordinate.
    return kLetters.contains(last) ? QString(last) : QStringLiteral("?");
}

double ApplyHemisphereSign(const QString& letter, double magnitude)
{
    if (letter.isEmpty() || letter == "?")
        return kNoCoordinate;
    return IsNegativeHemisphere(letter) ? -magnitude : magnitude;
}

std::optional<TGeoPosition> StoredPosition(
    double latMagnitude, QChar latChar, double lonMagnitude, QChar lonChar)
{
    const QChar lat = latChar.toUpper();
    const QChar lon = lonChar.toUpper();
    // Letters are compared upper-cased, so "n" passes, while "?" fails here.
    if ((lat != 'N' && lat != 'S') || (lon != 'E' && lon != 'W'))
        return std::nullopt;
    if (!std::isfinite(latMagnitude) || !std::isfinite(lonMagnitude) || latMagnitude < 0 || latMagnitude > 90
        || lonMagnitude < 0 || lonMagnitude > kMaxLongitude || (latMagnitude == 0 && lonMagnitude == 0))
        return std::nullopt;
    return TGeoPosition { SignedCoordinate(latMagnitude, lat), SignedCoordinate(lonMagnitude, lon) };
}

QString DegreesToDmsText(double degrees)
{
    // A magnitude read from a device or a file may be any number; whole
    // degrees beyond 64 bits cannot be written.
    if (!std::isfinite(degrees) || std::fabs(degrees) >= 1e18)
        return TrText("CHYBA při převodu");
    // Each part is truncated toward zero, with the remainder carried on: 50.0823 gives 50°4'56,28"
    // (seconds with the system's separator).
    const double d = std::trunc(degrees);
    const double m = std::trunc((degrees - d) * 60);
    const double s = (degrees - d - m / 60) * 3600;
    QString seconds = QString::number(s, 'f', 2).replace('.', QLocale::system().decimalPoint());
    return QStringLiteral("%1°%2'%3\"").arg(qint64(d)).arg(qint64(m)).arg(seconds);
}

QString LongitudeToText(double signedDegrees)
{
    return LetteredText(signedDegrees, LongitudeLetter(signedDegrees));
}

QString LatitudeToText(double signedDegrees)
{
    return LetteredText(signedDegrees, LatitudeLetter(signedDegrees));
}

double ParseLetteredCoordinate(const QString& text)
{
    // The letter may come first or last: "N50,0823" and "50.0823N" both give 50.0823, and "14.42W"
    // gives -14.42.
    QString rest = text.trimmed();
    rest.replace(',', '.');
    QString hemisphere;
    double value = kNoCoordinate;
    if (!rest.isEmpty() && IsHemisphereLetter(rest.front(), kLetters)) {
        hemisphere = rest.front().toUpper();
        rest.remove(0, 1);
        value = ToDouble(rest).value_or(kNoCoordinate);
    }
    // With letters at both ends, the trailing one wins and the value is read from what lies
    // between them: "N50W" gives -50.
    if (!rest.isEmpty() && IsHemisphereLetter(rest.back(), kLetters)) {
        hemisphere = rest.back().toUpper();
        rest.chop(1);
        value = ToDouble(rest).value_or(kNoCoordinate);
    }
    // A number without a letter, or a text that does not parse once the letter is removed, gives
    // kNoCoordinate.
    if (hemisphere.isEmpty() || value == kNoCoordinate)
        return kNoCoordinate;
    return ApplyHemisphereSign(hemisphere, value);
}

double PackedDmsToDegrees(const QString& packed, const QString& hemisphere)
{
    QString text = packed.trimmed();
    // Fewer than six characters cannot hold DDMMSS.
    if (text.size() < 6)
        return kNotANumber;
    text.replace(',', '.');
    QString leadingZero;
    // A leading zero is set aside so the rest is read as DDMM, then put back in front of the
    // degrees: "0142530" is 14°25'30", which is 14.425.
    if (text.startsWith('0')) {
        leadingZero = "0";
        text.remove(0, 1);
    }
    // Nine or more characters keep three digits of seconds fraction, otherwise six; the rest is
    // dropped. "5004561200" is read as 50°04'56.120".
    text = text.left(text.size() >= 9 ? 9 : 6);
    const auto degrees = ToDouble(leadingZero + text.mid(0, 2));
    const auto minutes = ToDouble(text.mid(2, 2));
    QString secondsText = text.mid(4, 2) + "." + text.mid(6, 3);
    // Without fraction digits the seconds text ends in ".", so a "0" is added: "56." becomes
    // "56.0".
    if (secondsText.endsWith('.'))
        secondsText += '0';
    const auto seconds = ToDouble(secondsText);
    if (!degrees || !minutes || !seconds)
        return kNotANumber;
    const double result = *degrees + *minutes / 60 + *seconds / 3600;
    // Only "S" or "W" negates; "?" leaves the value positive.
    return IsNegativeHemisphere(hemisphere) ? -result : result;
}

QString NormalizeCoordinateInput(const QString& text, const QString& defaultHemisphere, bool withLetter)
{
    QString value = text.trimmed();
    if (value.isEmpty())
        return QString();
    value.replace(',', '.');

    // A degree sign marks degree-minute-second input, which is packed into a run of digits for
    // PackedDmsToDegrees.
    const bool dms = value.contains(QChar(0x00B0));
    if (dms) {
        value.remove(QChar(0x00B0));
        if (!value.contains('.')) {
            value.remove('\'');
        } else if (std::abs(value.indexOf('\'') - value.indexOf('.')) == 3) {
            value.remove('\'');
        } else {
            value.replace('\'', '0');
        }
        PadSecondsFraction(value);
        value.remove('.');
        value.remove('"');
    }

    // The hemisphere is the trailing letter when there is one, else the first character of the
    // default.
    QString hemisphere = defaultHemisphere.left(1);
    if (!value.isEmpty() && IsHemisphereLetter(value.back(), "EWNS")) {
        hemisphere = value.back().toUpper();
        value.chop(1);
    }

    QString result;
    if (dms) {
        // With a letter, the magnitude is converted unsigned (hemisphere "?") and the letter is
        // put in front.
        if (withLetter)
            result = hemisphere + SystemDecimalText(PackedDmsToDegrees(value, "?"));
        else
            result = SystemDecimalText(PackedDmsToDegrees(value, hemisphere));
    } else if (withLetter) {
        result = hemisphere + value;
    } else {
        // Without a letter, the sign carries the hemisphere: "14.4W" becomes "-14.4".
        result = (hemisphere == "W" || hemisphere == "S") ? "-" + value : value;
    }
    // Input that is only the default letter gets a 0: "N" with the default "N" gives "N0".
    if (result == defaultHemisphere)
        result += '0';
    return result;
}

namespace {

bool IsWithin(const QString& text, double limit)
{
    QString normalized = text;
    normalized.replace(',', '.');
    const auto value = ToDouble(normalized);
    // Both signs count: -90 and 90 are both within a limit of 90.
    return value && std::abs(*value) <= limit;
}

} // namespace

bool IsValidLongitudeText(const QString& text)
{
    return IsWithin(text, kMaxLongitude);
}

bool IsValidLatitudeText(const QString& text)
{
    // Latitudes are limited to kMaxMapLatitude, not 90.
    return IsWithin(text, kMaxMapLatitude);
}

bool IsValidMacText(const QString& text)
{
    const QString mac = text.trimmed();
    if (mac.size() != 17)
        return false;
    // Only the length and the colon positions are checked; the other characters may be anything.
    for (int i : { 2, 5, 8, 11, 14 })
        if (mac.at(i) != ':')
            return false;
    return true;
}

TMacAndPosition ParseMacAndPosition(const QString& text, const QString& delimiter)
{
    TMacAndPosition result;
    const QString line = text.trimmed();
    QStringList parts;
    qsizetype start = 0;
    // At most two cuts give at most three parts, so a third delimiter stays inside the last part.
    // An empty delimiter leaves the whole line as one part.
    for (int cut = 0; cut < 2 && !delimiter.isEmpty(); ++cut) {
        const qsizetype found = line.indexOf(delimiter, start);
        if (found < 0)
            break;
        parts.append(line.mid(start, found - start).trimmed());
        start = found + delimiter.size();
    }
    parts.append(line.mid(start).trimmed());

    // The MAC may be any of the parts: the first valid one is taken and removed, and a line
    // without one fails.
    const auto macAt = std::find_if(parts.begin(), parts.end(), IsValidMacText);
    if (macAt == parts.end())
        return result;
    result.Mac = *macAt;
    parts.erase(macAt);

    // A part lettered E or W is a longitude even when its value would pass as
    // a latitude, so "14.4E;50.1N" is not read the wrong way round.
    struct Coordinate
    {
        QString text;
        bool eastWest;
    };
    std::vector<Coordinate> coordinates;
    for (const QString& part : parts) {
        // A part without a trailing letter gets "?" as its default hemisphere, so
        // NormalizeCoordinateInput leaves it unsigned.
        const QString hemisphere = HemisphereOfText(part);
        coordinates.push_back(
            { NormalizeCoordinateInput(part, hemisphere, false), hemisphere == "E" || hemisphere == "W" });
    }

    // The first part not lettered E or W that fits as a latitude is taken. With at most three
    // parts and the MAC removed, back() is then the one remaining part.
    const auto latitudeAt = std::find_if(coordinates.begin(), coordinates.end(),
        [](const Coordinate& c) { return !c.eastWest && IsValidLatitudeText(c.text); });
    if (latitudeAt == coordinates.end())
        return result;
    result.Latitude = latitudeAt->text;
    coordinates.erase(latitudeAt);

    if (coordinates.empty() || !IsValidLongitudeText(coordinates.back().text))
        return result;
    result.Longitude = coordinates.back().text;
    // Ok is set only when the MAC, latitude and longitude were all found. On an earlier return,
    // the fields found so far stay filled.
    result.Ok = true;
    return result;
}
