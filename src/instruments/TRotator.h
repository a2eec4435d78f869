#pragma once

#include "TComThread.h"
#include "core/RotatorJob.h"

#include <QByteArrayList>
#include <cstdint>

// The antenna rotator driver. Requests from the UI thread only record a job;
// the worker's next pass turns it into commands ("HS" stop, "HW" report
// position, "HL"/"HR" turn left/right, "HA<angle>" turn to an angle) and asks
// for the position on every pass. A five-character reply is a position, a
// reply containing "PA" ends a turn to a position.
class TRotator final : public TComThread
{
public:
    // Position before the rotator has reported anything.
    static constexpr int32_t kNothingReported = -100;
    // Position after an unreadable reply or a stop.
    static constexpr int32_t kUnknownPosition = -1;
    // Replies without movement (within one degree) that end a stalled turn.
    static constexpr int32_t kHandTurnStallReplies = 30;
    static constexpr int32_t kPositionTurnStallReplies = 60;

    TRotator();
    ~TRotator() override;

    void RotationToLeft();
    void RotationToRight();
    void StopRotation();
    void RotationToPosition(int32_t position);

    int32_t Position() const;
    // The rotator is moving on a request.
    bool Working() const;

protected:
    void BeforeRead() override;
    void ProcessData() override;

private:
    void SetJob(TRotatorJob job);
    QByteArrayList CommandsForJob();
    void HandleReply(const QString& line);
    void CountReply(const QString& line, int32_t stallReplies);

    // All under FMyCS.
    TRotatorJob FJob = rjIdle;
    int32_t FActualPosition = kNothingReported;
    // Target of a turn to a position; -1 while turning by hand.
    int32_t FNewPosition = -1;
    int32_t FSamePositionCounter = 0;
    bool FWorking = false;
};
