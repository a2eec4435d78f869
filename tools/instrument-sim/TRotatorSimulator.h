#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>

struct TRotatorSimOptions
{
    double Position = 0;
    // Degrees per simulated second.
    double Speed = 40;
    // End stops; the mast stalls there. Positions are sent as five
    // characters ("090.0"), so they lie between 0 and 999.
    double Min = 0;
    double Max = 360;
};

// One command the rotator received and what it answered (empty: nothing).
struct TRotatorExchange
{
    QByteArray Command;
    QByteArray Reply;
};

// An antenna rotator: "HS" stop, "HW" report the position, "HL"/"HR" turn
// left/right, "HA<angle>" turn to an angle and send "PA" on arrival.
// Only "HW" is answered.
class TRotatorSimulator
{
public:
    explicit TRotatorSimulator(const TRotatorSimOptions& options);

    // One command line without its line end; the reply lines (CR LF ended).
    QByteArrayList HandleCommand(const QByteArray& command);
    // Moves simulated time on; "PA" when a turn to an angle arrives.
    QByteArrayList Advance(double seconds);

    double Position() const { return FPosition; }
    // A silent rotator hears commands but answers nothing.
    void SetSilent(bool silent) { FSilent = silent; }
    // The latest exchanges, oldest first.
    const QList<TRotatorExchange>& Exchanges() const { return FExchanges; }

private:
    enum class TMotion { Stopped, Left, Right, ToTarget };

    TRotatorSimOptions FOptions;
    double FPosition;
    double FTarget = 0;
    TMotion FMotion = TMotion::Stopped;
    bool FSilent = false;
    QList<TRotatorExchange> FExchanges;
};
