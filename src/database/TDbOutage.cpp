/*
 * Tracks one database outage for the connection it is given and reconnects in the background.
 * Notice starts an outage on the UI thread. It drops the broken connection and starts both a
 * one-second status timer and a connector thread. Connect loops with back-off and, when an attach
 * succeeds, queues TakeOver back to the UI thread. FTries is raised on every stop so a queued
 * result from stopped tries is ignored, and End records when the outage ended so that a failure
 * within kRelapseSeconds continues the old outage.
 */
#include "database/TDbOutage.h"

#include "core/QuietErrorLog.h"
#include "core/Translation.h"
#include "database/TDbConnection.h"
#include "database/fb/FbError.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <QTimerEvent>
#include <algorithm>
#include <chrono>

namespace {

constexpr int kLongestRetryDelaySeconds = 10;

TDbOutage* ProgramOutage = nullptr;

// Formats as m:ss below an hour and h:mm:ss above: 75 gives "1:15"; 3725 gives "2:05", padded to
// "02:05", so "1:02:05".
QString ElapsedText(qint64 seconds)
{
    const QString minutesAndSeconds
        = QStringLiteral("%1:%2").arg(seconds / 60 % 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return seconds < 3600
        ? minutesAndSeconds
        : QStringLiteral("%1:%2").arg(seconds / 3600).arg(minutesAndSeconds.rightJustified(5, u'0'));
}

} // namespace

TDbOutage::TDbOutage(TDbConnection& connection, QObject* parent)
    : QObject(parent)
    , FConnection(connection)
    , FEndOnConnect(connection.AddAfterConnect([this] { ConnectedAnew(); }))
{
    ProgramOutage = this;
}

TDbOutage::~TDbOutage()
{
    // Joins the connector thread, which captures this, before the object goes away.
    StopConnecting();
    // Only the latest instance clears the global, so an older one destroyed later leaves the newer
    // one in place.
    if (ProgramOutage == this)
        ProgramOutage = nullptr;
}

TDbOutage* TDbOutage::Program()
{
    return ProgramOutage;
}

int TDbOutage::RetryDelaySeconds(int attempt)
{
    // Doubles from 1 s and caps at 10: attempts 0 to 5 give 0, 1, 2, 4, 8 and 10; the exponent
    // stops at 4, so the shift stays small for any attempt.
    return attempt <= 0 ? 0 : std::min(1 << std::min(attempt - 1, 4), kLongestRetryDelaySeconds);
}

QString TDbOutage::UserText()
{
    return TrText(QStringLiteral("Databáze je nedostupná. Program se k ní připojí znovu sám, jakmile bude "
                                 "dostupná; potom to zkus znovu."));
}

bool TDbOutage::Notice(const std::exception& error)
{
    if (IsLost())
        return true;
    if (!IsDatabaseUnavailable(error))
        return false;
    const QDateTime now = QDateTime::currentDateTime();
    // A failure within kRelapseSeconds of the last restore is a relapse: it keeps the old start
    // and back-off position, and it neither logs again nor offers a new box.
    const bool relapse = FRestoredAt.isValid() && FRestoredAt.secsTo(now) < kRelapseSeconds;
    FKind = static_cast<const TFbError&>(error).IsConnectionLost() ? TKind::ConnectionLost
                                                                   : TKind::WriteFailure;
    if (!relapse) {
        WriteErrorLogQuietly(QStringLiteral("Database out of reach: ") + QString::fromUtf8(error.what()));
        FBoxShown = false;
    }
    FSince = relapse ? FPreviousSince : now;
    FConnection.DropBrokenConnection();
    FTimerId = startTimer(1000);
    // On a relapse the tries resume at FAttempts: after 4 finished tries the next one waits
    // RetryDelaySeconds(4), which is 8 s.
    StartConnecting(relapse ? FAttempts : 0);
    emit Lost();
    emit StatusTextChanged(StatusText());
    return true;
}

QString TDbOutage::StatusText(const QDateTime& now) const
{
    if (!IsLost())
        return QString();
    // Clamped at zero so a clock set back never shows a negative time.
    const QString elapsed = ElapsedText(std::max<qint64>(0, FSince.secsTo(now)));
    if (FKind == TKind::WriteFailure)
        return TrFormat(
            QStringLiteral("Do databáze nelze zapisovat – plný disk? Zkouším znovu… (%s)"), { elapsed });
    return TrFormat(QStringLiteral("Databáze nedostupná – zkouším znovu… (%s)"), { elapsed });
}

bool TDbOutage::TakeBoxTurn()
{
    if (!IsLost() || FBoxShown)
        return false;
    // Reset only when a non-relapse outage begins, so a relapse gives no second box.
    FBoxShown = true;
    return true;
}

void TDbOutage::timerEvent(QTimerEvent* event)
{
    // Only the outage's own timer refreshes the status.
    if (event->timerId() == FTimerId)
        emit StatusTextChanged(StatusText());
}

void TDbOutage::HoldTries()
{
    // FSince stays valid, so the outage still lasts while the tries are held.
    StopConnecting();
}

void TDbOutage::Retarget()
{
    if (IsLost())
        StartConnecting(0);
}

void TDbOutage::StartConnecting(int firstAttempt)
{
    // Joins any earlier thread and raises FTries before the value is captured below, so only this
    // thread's result can be taken over.
    StopConnecting();
    // The settings of this moment: a database chosen later is Retarget's.
    const TFbConnectParams params = FConnection.ConnectParams(FConnection.DatabaseName());
    // A server's disk cannot be seen from here; its tries rely on the back-off.
    const bool waitForRoom = FKind == TKind::WriteFailure && !FConnection.IsServerKind();
    // The old thread has been joined, so nothing reads FStop while it is reset.
    FStop = false;
    FConnector = std::thread([this, params, firstAttempt, waitForRoom, tries = FTries] {
        Connect(params, firstAttempt, waitForRoom, tries);
    });
}

void TDbOutage::StopConnecting()
{
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FStop = true;
    }
    FWake.notify_all();
    if (FConnector.joinable())
        FConnector.join();
    // Makes any TakeOver already queued by the stopped thread ignore its result.
    ++FTries;
}

void TDbOutage::Connect(TFbConnectParams params, int firstAttempt, bool waitForRoom, int tries)
{
    const QString folder = QFileInfo(params.Database).absolutePath();
    for (int attempt = firstAttempt;; ++attempt) {
        {
            std::unique_lock<std::mutex> lock(FMutex);
            // Attempt 0 waits no time but still checks FStop; the wait returns true as soon as
            // FStop is set, which ends the thread without another try.
            if (FWake.wait_for(
                    lock, std::chrono::seconds(RetryDelaySeconds(attempt)), [this] { return FStop; }))
                return;
            FAttempts = attempt + 1;
        }
        // Too little room counts as a failed try, so the back-off still grows.
        if (waitForRoom && QStorageInfo(folder).bytesAvailable() < kRoomNeededBytes)
            continue;
        auto opened = std::make_shared<TFbAttachment>();
        try {
            opened->Attach(params);
        } catch (const TFbError&) {
            continue;
        }
        // The shared pointer keeps the attachment alive until TakeOver on the UI thread uses it or
        // drops it.
        QMetaObject::invokeMethod(
            this, [this, opened, tries] { TakeOver(opened, tries); }, Qt::QueuedConnection);
        return;
    }
}

void TDbOutage::TakeOver(const std::shared_ptr<TFbAttachment>& opened, int tries)
{
    // Tries stopped since (the program connected by itself, or the user
    // chose another database): what they opened is closed with `opened`.
    if (tries != FTries || !IsLost())
        return;
    // Ending first makes IsLost false, so the after-connect hook finds nothing to end.
    End();
    try {
        // If this throws, Notice finds FRestoredAt just set by End and treats the failure as a
        // relapse with the old start and attempts.
        FConnection.TakeOverConnection(*opened);
    } catch (const std::exception& error) {
        // Gone again before it could be used: a new outage.
        if (Notice(error))
            return;
        // Reached only when Notice does not count the error as an outage: it is logged and the
        // restore is still announced.
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    }
    AnnounceRestored();
}

void TDbOutage::ConnectedAnew()
{
    // After a take-over the outage has ended before the connection's hooks run.
    if (!IsLost())
        return;
    End();
    AnnounceRestored();
}

void TDbOutage::End()
{
    StopConnecting();
    killTimer(FTimerId);
    FTimerId = 0;
    // FPreviousSince and FRestoredAt are what Notice uses to recognise a relapse.
    FPreviousSince = FSince;
    FRestoredAt = QDateTime::currentDateTime();
    // An invalid FSince is what makes IsLost false.
    FSince = QDateTime();
}

void TDbOutage::AnnounceRestored()
{
    emit StatusTextChanged(TrText(QStringLiteral("Databáze je opět dostupná.")));
    emit Restored();
}
