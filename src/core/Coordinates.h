#pragma once

#include <QChar>
#include <QString>
#include <optional>

// Stored form: a non-negative magnitude plus a hemisphere letter. Signed form:
// negative for "S" and "W". Failures are reported through these sentinels.
inline constexpr double kNoCoordinate = -9999999;
inline constexpr double kNotANumber = -999;
inline constexpr double kMaxMapLatitude = 85.0511;
inline constexpr double kMaxLongitude = 180;

// "," or "." as decimal separator; the fallback when the text is not a
// finite number.
double ParseDecimalText(const QString& text, double fallback = kNotANumber);

// "N" ("E") for a value above 0, otherwise "S" ("W"): 0 is south and west.
QString LatitudeLetter(double signedLatitude);
QString LongitudeLetter(double signedLongitude);

// A coordinate in the stored form.
struct TLetteredCoordinate
{
    double Magnitude = 0;
    QChar Letter;
};

// The stored form of a signed coordinate: "S" ("W") below 0, otherwise "N"
// ("E"), so 0 is north and east.
TLetteredCoordinate StoredLatitude(double signedLatitude);
TLetteredCoordinate StoredLongitude(double signedLongitude);

// A hemisphere letter as a text (a CHAR(1) column), and back; no letter is
// an empty text.
QString LetterText(QChar letter);
QChar LetterOf(const QString& text);

// "S" or "W" in either case: the hemisphere of a negative coordinate.
bool IsNegativeHemisphere(QChar letter);
bool IsNegativeHemisphere(const QString& letter);

// The magnitude negated for "S" and "W" in either case; any other letter
// ("?", none) keeps it.
double SignedCoordinate(double magnitude, QChar letter);

// Last character upper-cased when one of "NSEW", else "?"; empty for empty text.
QString HemisphereOfText(const QString& coordinateText);

// Signed value of a magnitude; kNoCoordinate for an empty letter or "?".
double ApplyHemisphereSign(const QString& letter, double magnitude);

// A position in signed decimal degrees (WGS 84).
struct TGeoPosition
{
    double Lat = 0;
    double Lon = 0;
};

// The signed position of a stored one (magnitudes with hemisphere letters);
// none when the row holds no place: a letter that is not "N"/"S" or "E"/"W"
// (a row stamped without a GPS fix stores 0 with "?"), a magnitude beyond
// the globe, or 0,0, which imports write for an empty position.
std::optional<TGeoPosition> StoredPosition(
    double latMagnitude, QChar latChar, double lonMagnitude, QChar lonChar);

// 50°4'56.12" (seconds in the system's decimal separator).
QString DegreesToDmsText(double degrees);

// E14,4213 / S33,5: letter, magnitude with a decimal comma, at most 8 decimals.
QString LongitudeToText(double signedDegrees);
QString LatitudeToText(double signedDegrees);

// N50,0823 / 14.42W / S33.9 → signed degrees; kNoCoordinate without a letter.
double ParseLetteredCoordinate(const QString& text);

// Degrees, minutes and seconds packed into one run of digits (DDMMSS[sss]).
double PackedDmsToDegrees(const QString& packed, const QString& hemisphere);

// What the user typed into a coordinate field, as a lettered magnitude
// (withLetter) or as a signed decimal text.
QString NormalizeCoordinateInput(const QString& text, const QString& defaultHemisphere, bool withLetter);

bool IsValidLongitudeText(const QString& text);
bool IsValidLatitudeText(const QString& text);

// 17 characters with ":" at the five separator places.
bool IsValidMacText(const QString& text);

// One watch-list import line: a MAC and two coordinates in any order.
struct TMacAndPosition
{
    bool Ok = false;
    QString Mac;
    QString Longitude;
    QString Latitude;
};
TMacAndPosition ParseMacAndPosition(const QString& text, const QString& delimiter);
