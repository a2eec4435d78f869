/*
 * Turns one prepared line into an observation record with position, date, time and azimuth.
 * Position and time come from the imported texts when all four are present, otherwise from the
 * snapshot's GPS fix and the clock. The azimuth is then derived from compass and rotator, and the
 * nine fields are read by position.
 */
#include "ObservationStamp.h"

#include "IntText.h"
#include "core/SystemDateTime.h"

#include <cstdlib>

namespace {

struct TLetteredMagnitude
{
    bool Ok = false;
    QChar Letter;
    double Magnitude = 0;
};

TLetteredMagnitude ParseImportedCoordinate(QString text)
{
    // A decimal comma is accepted: "N49,5" becomes letter 'N' and magnitude 49.5.
    text.replace(',', '.');
    TLetteredMagnitude result;
    if (text.isEmpty())
        return result;
    // The first character is taken as the hemisphere letter without checking it; a text of only
    // that letter leaves Ok false, since the empty rest does not convert.
    result.Letter = text.at(0);
    result.Magnitude = text.mid(1).toDouble(&result.Ok);
    return result;
}

// Fills the position and time from the imported texts; false when any of
// them did not convert (the position is then kept only when both coordinates
// converted, and the clock gives the time).
bool ApplyImportedTexts(const TImportedPositionTexts& texts, const QDateTime& now, TRlanRecord& record)
{
    const TLetteredMagnitude longitude = ParseImportedCoordinate(texts.LongString);
    const TLetteredMagnitude latitude = ParseImportedCoordinate(texts.LatString);
    if (longitude.Ok && latitude.Ok) {
        record.LongCoord = longitude.Magnitude;
        record.LongChar = longitude.Letter;
        record.LatCoord = latitude.Magnitude;
        record.LatChar = latitude.Letter;
    }
    // Seconds count: an imported observation keeps the time its file gives.
    const QTime time = ParseSystemLongTime(texts.TimeString);
    const QDate date = ParseSystemDate(texts.DateString);
    const bool ok = longitude.Ok && latitude.Ok && time.isValid() && date.isValid();
    // Date and time are used only as a pair and only when both coordinates converted too; one bad
    // text sends both to the clock.
    record.Time = ok ? time : now.time();
    record.Date = ok ? date : now.date();
    return ok;
}

} // namespace

bool TImportedPositionTexts::IsComplete() const
{
    return !LongString.isEmpty() && !LatString.isEmpty() && !TimeString.isEmpty() && !DateString.isEmpty();
}

int CombinedAzimuth(int compasAzimut, int rotatorPosition, bool compassOnly)
{
    if (compasAzimut == kNoCompassHeading)
        return kNoAzimuth;
    if (compassOnly || rotatorPosition == kNoRotatorPosition)
        return -compasAzimut;
    // Example: heading 350 with rotator 20 gives (350 + 20) % 360 = 10. In the compass-only
    // branch, heading 90 gives -90.
    return std::abs((std::abs(-compasAzimut) + rotatorPosition) % 360);
}

TStampedObservation StampObservation(const QStringList& fields, const TImportedPositionTexts& texts,
                                     const TInstrumentSnapshot& snapshot, bool compassOnly, const QDateTime& now)
{
    TStampedObservation result;
    TRlanRecord& record = result.Record;
    // '?' marks an unknown hemisphere; it stays when there is neither a converted imported
    // position nor a valid fix, and then the coordinates are not set here.
    record.LongChar = '?';
    record.LatChar = '?';

    if (texts.IsComplete()) {
        if (!ApplyImportedTexts(texts, now, record))
            result.ImportError = QStringLiteral("GPS import error: %1,%2,%3,%4")
                                     .arg(texts.TimeString, texts.DateString, texts.LongString, texts.LatString);
    } else {
        const TGPRMCData& fix = snapshot.Gps;
        if (fix.Valid) {
            record.LongCoord = fix.LongCoord;
            record.LatCoord = fix.LatCoord;
            record.LongChar = fix.LongChar;
            record.LatChar = fix.LatChar;
        }
        record.Date = now.date();
        record.Time = now.time();
    }

    // A late rotator counts only when the rotator is used; in compass-only mode the heading still
    // gives an azimuth.
    const bool rotatorUnknown = !compassOnly && snapshot.RotatorLate;
    record.Azimut = rotatorUnknown
        ? kNoAzimuth
        : CombinedAzimuth(snapshot.CompasAzimut, snapshot.RotatorPosition, compassOnly);

    result.Online = fields.value(0) == QLatin1String("1");
    record.Attributes = CutToCapacity(fields.value(1), kAttributesCapacity);
    result.Mac = fields.value(2);
    record.Ssid = CutToCapacity(fields.value(3), kSsidCapacity);
    record.RadioName = CutToCapacity(fields.value(4), kRadioNameCapacity);
    result.FreqText = fields.value(5);
    // A missing or non-numeric frequency, level, noise or SNR becomes -1; FreqKnown records
    // whether the frequency converted, so the caller can log it.
    record.Freq = IntOr(fields.value(5), -1, &result.FreqKnown);
    record.Level = IntOr(fields.value(6), -1);
    record.Noise = IntOr(fields.value(7), -1);
    record.SNR = IntOr(fields.value(8), -1);
    return result;
}
