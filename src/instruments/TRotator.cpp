/*
 * Drives the antenna rotator over a TComThread port. The public requests only record a job under
 * FMyCS. On each worker pass, BeforeRead sends the commands CommandsForJob derives from the job,
 * then ProcessData hands the reply to HandleReply. HandleReply updates the position and can switch
 * the job to rjStop, which the next pass turns into a stop. CountReply detects a stalled turn by
 * counting replies that show no movement.
 */
#include "TRotator.h"

#include "WholeDegrees.h"

#include <QMutexLocker>
#include <cstdlib>

namespace {

// Only a reply of exactly five characters is read as a position.
constexpr qsizetype kPositionReplyLength = 5;

int32_t ReportedPosition(const QString& line)
{
    int32_t position = TRotator::kUnknownPosition;
    // An unparseable reply gives kUnknownPosition.
    return ToWholeDegrees(line, position) ? position : TRotator::kUnknownPosition;
}

} // namespace

TRotator::TRotator() = default;

TRotator::~TRotator()
{
    ShutDown();
}

void TRotator::RotationToLeft()
{
    SetJob(rjRotationToLeft);
}

void TRotator::RotationToRight()
{
    SetJob(rjRotationToRight);
}

void TRotator::StopRotation()
{
    SetJob(rjStop);
}

void TRotator::RotationToPosition(int32_t position)
{
    QMutexLocker lock(&FMyCS);
    // Target and job are set under one lock, so a pass never sees the new job without its target.
    FNewPosition = position;
    FJob = rjRotationToPosition;
}

int32_t TRotator::Position() const
{
    QMutexLocker lock(&FMyCS);
    return FActualPosition;
}

bool TRotator::Working() const
{
    QMutexLocker lock(&FMyCS);
    return FWorking;
}

void TRotator::SetJob(TRotatorJob job)
{
    QMutexLocker lock(&FMyCS);
    FJob = job;
}

void TRotator::BeforeRead()
{
    // Commands go out without the lock held.
    for (const QByteArray& command : CommandsForJob())
        WriteCommand(command);
}

// Every movement begins with a stop; every pass but the one after a port
// error asks for the position.
QByteArrayList TRotator::CommandsForJob()
{
    QMutexLocker lock(&FMyCS);
    switch (FJob) {
    case rjUnknown:
        FWorking = false;
        return { "HS" };
    case rjIdle:
        FWorking = false;
        return { "HW" };
    case rjActionInProgress:
        return { "HW" };
    case rjRotationToLeft:
    case rjRotationToRight: {
        const QByteArray turn = FJob == rjRotationToLeft ? "HL" : "HR";
        // From the next pass on, the turn only asks for the position, until HandleReply sets
        // rjStop.
        FJob = rjActionInProgress;
        FWorking = true;
        FSamePositionCounter = 0;
        // -1 marks a hand turn; HandleReply then applies the 30-reply stall limit.
        FNewPosition = -1;
        return { "HS", turn, "HW" };
    }
    case rjStop:
        // After a stop the position stays unknown until the next report.
        FActualPosition = kUnknownPosition;
        FJob = rjIdle;
        FWorking = false;
        return { "HS", "HW" };
    case rjRotationToPosition:
        FJob = rjActionInProgress;
        FWorking = true;
        // A target of 90 gives "HA90".
        return { "HS", "HA" + QByteArray::number(FNewPosition), "HW" };
    }
    return {};
}

void TRotator::ProcessData()
{
    if (PortErrorOccurred()) {
        {
            QMutexLocker lock(&FMyCS);
            FJob = rjUnknown;
            FActualPosition = kUnknownPosition;
            FWorking = false;
        }
        CloseComPort();
    } else {
        HandleReply(ComStringData());
    }
    // The rotator answers every pass: only a pass without an answer brings nothing new.
    CallUpdateDataProcedure(!TimedOut());
}

void TRotator::HandleReply(const QString& line)
{
    QMutexLocker lock(&FMyCS);
    const bool positionReply = line.size() == kPositionReplyLength;
    // Hand turn: a reply that is not a position makes the position unknown but does not stop the
    // turn.
    if (FJob == rjActionInProgress && FNewPosition == -1) {
        if (positionReply)
            CountReply(line, kHandTurnStallReplies);
        else
            FActualPosition = kUnknownPosition;
    } else if (FJob == rjActionInProgress) {
        // Turn to a position: "PA" or a reply of any other length sets rjStop, so the next pass
        // sends "HS" and "HW".
        if (line.contains(QLatin1String("PA")) || !positionReply)
            FJob = rjStop;
        else
            CountReply(line, kPositionTurnStallReplies);
    } else if (positionReply && !line.trimmed().isEmpty()) {
        // When no turn is under way, a five-character reply that is only blanks keeps the last
        // position.
        FActualPosition = ReportedPosition(line);
    }
}

// Under FMyCS. A turn whose reports stay within one degree for stallReplies
// replies has stalled (end stop, blocked mast) and is stopped.
void TRotator::CountReply(const QString& line, int32_t stallReplies)
{
    const int32_t reported = ReportedPosition(line);
    // With a position of 120, a report of 121 counts toward the limit, while 123 resets the count.
    // The starting kNothingReported (-100) always differs from the first report.
    if (std::abs(FActualPosition - reported) > 1) {
        FSamePositionCounter = 0;
    } else if (++FSamePositionCounter >= stallReplies) {
        FJob = rjStop;
        FSamePositionCounter = 0;
    }
    FActualPosition = reported;
}
