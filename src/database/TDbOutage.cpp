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
{
    ProgramOutage = this;
}

TDbOutage::~TDbOutage()
{
    StopConnecting();
    if (ProgramOutage == this)
        ProgramOutage = nullptr;
}

TDbOutage* TDbOutage::Program()
{
    return ProgramOutage;
}

int TDbOutage::RetryDelaySeconds(int attempt)
{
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
    StartConnecting(relapse ? FAttempts : 0);
    emit Lost();
    emit StatusTextChanged(StatusText());
    return true;
}

QString TDbOutage::StatusText(const QDateTime& now) const
{
    if (!IsLost())
        return QString();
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
    FBoxShown = true;
    return true;
}

void TDbOutage::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == FTimerId)
        emit StatusTextChanged(StatusText());
}

void TDbOutage::StartConnecting(int firstAttempt)
{
    StopConnecting();
    const TFbConnectParams params = FConnection.ConnectParams(FConnection.DatabaseName());
    // A server's disk cannot be seen from here; its tries rely on the back-off.
    const bool waitForRoom = FKind == TKind::WriteFailure && !FConnection.IsServerKind();
    FStop = false;
    FConnector = std::thread(
        [this, params, firstAttempt, waitForRoom] { Connect(params, firstAttempt, waitForRoom); });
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
}

void TDbOutage::Connect(TFbConnectParams params, int firstAttempt, bool waitForRoom)
{
    const QString folder = QFileInfo(params.Database).absolutePath();
    for (int attempt = firstAttempt;; ++attempt) {
        {
            std::unique_lock<std::mutex> lock(FMutex);
            if (FWake.wait_for(
                    lock, std::chrono::seconds(RetryDelaySeconds(attempt)), [this] { return FStop; }))
                return;
            FAttempts = attempt + 1;
        }
        if (waitForRoom && QStorageInfo(folder).bytesAvailable() < kRoomNeededBytes)
            continue;
        auto opened = std::make_shared<TFbAttachment>();
        try {
            opened->Attach(params);
        } catch (const TFbError&) {
            continue;
        }
        QMetaObject::invokeMethod(
            this, [this, opened] { TakeOver(opened); }, Qt::QueuedConnection);
        return;
    }
}

void TDbOutage::TakeOver(const std::shared_ptr<TFbAttachment>& opened)
{
    if (FConnector.joinable())
        FConnector.join();
    if (!IsLost())
        return;
    killTimer(FTimerId);
    FTimerId = 0;
    FPreviousSince = FSince;
    FRestoredAt = QDateTime::currentDateTime();
    FSince = QDateTime();
    try {
        FConnection.TakeOverConnection(*opened);
    } catch (const std::exception& error) {
        // Gone again before it could be used: a new outage.
        if (Notice(error))
            return;
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    }
    emit StatusTextChanged(TrText(QStringLiteral("Databáze je opět dostupná.")));
    emit Restored();
}
