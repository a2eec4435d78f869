#pragma once

#include "InstrumentSnapshot.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Position and time that an imported line brings along. On the live path all
// four are empty and the instruments and the clock are used instead.
struct TImportedPositionTexts
{
    QString LongString; // hemisphere letter first, then the magnitude ("," or ".")
    QString LatString;
    QString TimeString; // the system's time format, or H:mm:ss to keep the seconds
    QString DateString; // system short date format

    bool IsComplete() const;
};

// One prepared line (header removed, split into its nine fields; missing
// fields count as empty) stamped with time, position and azimuth.
struct TStampedObservation
{
    bool Online = false;
    QString Mac;      // the whole MAC field
    QString FreqText; // the frequency field as it came
    bool FreqKnown = false;
    TRlanRecord Record;
    // Non-empty when the imported texts did not convert; the clock was used.
    QString ImportError;
};

// Compass only: the heading negated. Compass and rotator: (heading + rotator
// position) mod 360. No heading: kNoAzimuth, whatever the rotator says.
int CombinedAzimuth(int compasAzimut, int rotatorPosition, bool compassOnly);

// A late rotator gives no azimuth unless the compass alone counts.
TStampedObservation StampObservation(const QStringList& fields, const TImportedPositionTexts& texts,
                                     const TInstrumentSnapshot& snapshot, bool compassOnly, const QDateTime& now);
