/*
 * Turns $GPRMC sentences into a TGPRMCData fix on the TComThread worker. ProcessData keeps only
 * lines containing "GPRMC", checks their checksum and hands them to ParseSentence. ParseSentence
 * strips the sentence name and checksum, splits the fields and reads them by TGPRMCField position
 * through small helpers that yield an invalid value or nullopt on bad input. The fix is stored
 * under FMyCS and read by GPSData from any thread. A port error stores an all-zero fix and closes
 * the port.
 */
#include "TGPSReader.h"

#include <QMutexLocker>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// Indexes count from the first field after the sentence name, because ParseSentence removes the
// name before splitting.
enum TGPRMCField {
    gfTime = 0,
    gfStatus = 1,
    gfLatitude = 2,
    gfLatHemisphere = 3,
    gfLongitude = 4,
    gfLongHemisphere = 5,
    gfSpeed = 6,
    gfCourse = 7,
    gfDate = 8
};

bool IsDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Three two-digit numbers "aabbcc" at the start of a field; the rest must be
// empty or begin with "." (fractions of seconds, which are dropped).
std::optional<std::array<int, 3>> ThreePairs(const QString& field)
{
    const QString head = field.left(6);
    const QString rest = field.mid(6);
    // "123519.25" gives head "123519" and rest ".25": accepted, the fraction dropped. "12351"
    // fails because its head has only five characters.
    if (head.size() != 6 || !IsDigits(head) || !(rest.isEmpty() || rest.startsWith(QLatin1Char('.'))))
        return std::nullopt;
    return std::array<int, 3> { head.mid(0, 2).toInt(), head.mid(2, 2).toInt(), head.mid(4, 2).toInt() };
}

QTime TimeOf(const QString& field)
{
    const auto pairs = ThreePairs(field);
    // Out-of-range pairs such as "256000" give an invalid QTime, as does a rejected field.
    return pairs ? QTime((*pairs)[0], (*pairs)[1], (*pairs)[2]) : QTime();
}

QDate DateOf(const QString& field, int currentYear)
{
    const auto pairs = ThreePairs(field);
    // Unlike the time, the date field must be exactly six characters, with no fraction.
    if (!pairs || field.size() != 6)
        return QDate();
    // The pairs are day, month, year. currentYear / 100 * 100 cuts currentYear to its century, and
    // the two-digit year is added to that.
    return QDate(currentYear / 100 * 100 + (*pairs)[2], (*pairs)[1], (*pairs)[0]);
}

// "ddmm.mmmm" (degreeDigits 2) or "dddmm.mmmm" (3): degrees + minutes / 60.
std::optional<double> DegreesOf(const QString& field, int degreeDigits)
{
    bool degreesOk = false;
    bool minutesOk = false;
    // "4807.038" with two degree digits gives 48 + 7.038 / 60 = 48.1173. An empty field fails
    // toInt and gives nullopt.
    const int degrees = field.left(degreeDigits).toInt(&degreesOk);
    const double minutes = field.mid(degreeDigits).toDouble(&minutesOk);
    if (!degreesOk || !minutesOk || !std::isfinite(minutes))
        return std::nullopt;
    return degrees + minutes / 60.0;
}

QChar HemisphereOf(const QString& field)
{
    // '?' marks a missing hemisphere letter.
    return field.isEmpty() ? QLatin1Char('?') : field.at(0);
}

} // namespace

TGPSReader::TGPSReader() = default;

TGPSReader::~TGPSReader()
{
    ShutDown();
}

TGPRMCData TGPSReader::GPSData() const
{
    QMutexLocker lock(&FMyCS);
    return FGPSData;
}

void TGPSReader::SetGPSData(const TGPRMCData& data)
{
    QMutexLocker lock(&FMyCS);
    FGPSData = data;
}

void TGPSReader::ProcessData()
{
    bool reading = true;
    if (PortErrorOccurred()) {
        SetGPSData(TGPRMCData {});
        CloseComPort();
    } else {
        const QString line = ComStringData();
        reading = line.contains(QLatin1String("GPRMC"));
        if (reading)
            SetGPSData(ChecksumMatches(line) ? ParseSentence(line, QDate::currentDate().year()) : TGPRMCData {});
    }
    CallUpdateDataProcedure(reading);
}

bool TGPSReader::ChecksumMatches(const QString& sentence)
{
    if (sentence.size() < 3)
        return false;
    ushort sum = 0;
    // Starts after the first "$", or at index 0 when there is none (indexOf gives -1). Stops
    // before the last three characters, "*hh".
    for (qsizetype i = sentence.indexOf(QLatin1Char('$')) + 1; i < sentence.size() - 3; ++i)
        sum ^= sentence.at(i).unicode();
    // Compares the last two characters with the sum as two upper-case hex digits.
    return sentence.right(2) == QStringLiteral("%1").arg(sum, 2, 16, QLatin1Char('0')).toUpper();
}

TGPRMCData TGPSReader::ParseSentence(const QString& sentence, int currentYear)
{
    QString text = sentence;
    // Removes everything up to and including the first comma, the sentence name. Without a comma,
    // indexOf + 1 is 0 and nothing is removed.
    text.remove(0, text.indexOf(QLatin1Char(',')) + 1);
    const qsizetype star = text.indexOf(QLatin1Char('*'));
    if (star >= 0)
        text.remove(star, 3);
    const QStringList fields = text.split(QLatin1Char(','));
    // A field the sentence lacks reads as empty, so a cut sentence gives no position.
    const auto field = [&fields](int index) { return index < fields.size() ? fields.at(index) : QString(); };

    // "V" marks no valid fix; any other status goes on to the position fields.
    if (field(gfStatus) == QLatin1String("V"))
        return TGPRMCData {};
    const std::optional<double> latitude = DegreesOf(field(gfLatitude), 2);
    const std::optional<double> longitude = DegreesOf(field(gfLongitude), 3);
    if (!latitude || !longitude)
        return TGPRMCData {};

    TGPRMCData data;
    data.Time = TimeOf(field(gfTime));
    data.Valid = true;
    data.LatCoord = *latitude;
    data.LatChar = HemisphereOf(field(gfLatHemisphere));
    data.LongCoord = *longitude;
    data.LongChar = HemisphereOf(field(gfLongHemisphere));
    data.Date = DateOf(field(gfDate), currentYear);
    bool speedOk = false;
    bool courseOk = false;
    data.SpeedKnots = field(gfSpeed).toDouble(&speedOk);
    data.CourseDegrees = field(gfCourse).toDouble(&courseOk);
    // Motion counts only when speed and course both parse, are finite and the speed is not
    // negative. Otherwise both are set to 0 below.
    data.HasMotion = speedOk && courseOk && std::isfinite(data.SpeedKnots)
        && std::isfinite(data.CourseDegrees) && data.SpeedKnots >= 0;
    if (!data.HasMotion) {
        data.SpeedKnots = 0;
        data.CourseDegrees = 0;
    }
    return data;
}
