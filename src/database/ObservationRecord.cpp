/*
 * Converts field by field between live-table records and observation rows, turning hemisphere
 * letters into text with LetterText and back with LetterOf. ObservationRowOf leaves LevelId at 0,
 * and RlanRecordOf drops it.
 */
#include "database/ObservationRecord.h"

#include "core/Coordinates.h"

TObservationRow ObservationRowOf(const TRlanRecord& record)
{
    TObservationRow row;
    row.Ssid = record.Ssid;
    row.RadioName = record.RadioName;
    row.Freq = record.Freq;
    row.Azimut = record.Azimut;
    row.Level = record.Level;
    row.Noise = record.Noise;
    row.Snr = record.SNR;
    row.LongCoord = record.LongCoord;
    row.LatCoord = record.LatCoord;
    row.LongChar = LetterText(record.LongChar);
    row.LatChar = LetterText(record.LatChar);
    row.Date = record.Date;
    row.Time = record.Time;
    return row;
}

TRlanRecord RlanRecordOf(const TObservationRow& row)
{
    TRlanRecord record;
    record.Ssid = row.Ssid;
    record.RadioName = row.RadioName;
    record.Freq = row.Freq;
    record.Azimut = row.Azimut;
    record.Level = row.Level;
    record.Noise = row.Noise;
    record.SNR = row.Snr;
    record.LongCoord = row.LongCoord;
    record.LatCoord = row.LatCoord;
    record.LongChar = LetterOf(row.LongChar);
    record.LatChar = LetterOf(row.LatChar);
    record.Date = row.Date;
    record.Time = row.Time;
    return record;
}
