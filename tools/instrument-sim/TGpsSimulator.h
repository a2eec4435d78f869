#pragma once

#include "TPeriodicTicker.h"
#include "TSimRoute.h"

#include <QByteArrayList>
#include <QDateTime>
#include <optional>

struct TGpsSimOptions
{
    TSimRoute Route;
    double SpeedKmh = 50;
    // False: the receiver has no fix and sends status "V" without a position.
    bool Valid = true;
    // Every n-th sentence carries a wrong checksum; 0 never.
    int BadChecksumEvery = 0;
    // UTC time of the first sentence; invalid: the clock's time at start.
    QDateTime Start;
};

// A GPS receiver sending one $GPRMC sentence per simulated second while
// driving its route.
class TGpsSimulator
{
public:
    explicit TGpsSimulator(const TGpsSimOptions& options);

    // Moves simulated time on; the sentences due (CR LF ended).
    QByteArrayList Advance(double seconds);
    // The course driven now, degrees.
    double Course() const;
    // Where the last sentence put the car; nothing before the first or without a fix.
    std::optional<TSimRoute::TPlace> LastFix() const { return FLastFix; }

    // The sentence for this many simulated seconds after the start.
    QByteArray SentenceAt(double seconds, bool badChecksum) const;

private:
    TGpsSimOptions FOptions;
    TPeriodicTicker FTicker { 1.0 };
    double FElapsed = 0;
    int FSentCount = 0;
    std::optional<TSimRoute::TPlace> FLastFix;
};
