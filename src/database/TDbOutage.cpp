#include "database/TDbOutage.h"

#include "core/QuietErrorLog.h"
#include "core/Translation.h"
#include "database/TDbConnection.h"
#include "database/fb/FbError.h"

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
    return seconds < 3600 ? minutesAndSeconds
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
    WriteErrorLogQuietly(QStringLiteral("Database out of reach: ") + QString::fromUtf8(error.what()));
    FSince = QDateTime::currentDateTime();
    FBoxShown = false;
    FConnection.DropBrokenConnection();
    FTimerId = startTimer(1000);
    StartConnecting();
    emit Lost();
    emit StatusTextChanged(StatusText());
    return true;
}

QString TDbOutage::StatusText(const QDateTime& now) const
{
    if (!IsLost())
        return QString();
    return TrFormat(QStringLiteral("Databáze nedostupná – zkouším znovu… (%s)"),
        { ElapsedText(std::max<qint64>(0, FSince.secsTo(now))) });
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

void TDbOutage::StartConnecting()
{
    StopConnecting();
    const TFbConnectParams params = FConnection.ConnectParams(FConnection.DatabaseName());
    FStop = false;
    FConnector = std::thread([this, params] { Connect(params); });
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

void TDbOutage::Connect(TFbConnectParams params)
{
    for (int attempt = 0;; ++attempt) {
        {
            std::unique_lock<std::mutex> lock(FMutex);
            if (FWake.wait_for(lock, std::chrono::seconds(RetryDelaySeconds(attempt)), [this] { return FStop; }))
                return;
        }
        auto opened = std::make_shared<TFbAttachment>();
        try {
            opened->Attach(params);
        } catch (const TFbError&) {
            continue;
        }
        QMetaObject::invokeMethod(this, [this, opened] { TakeOver(opened); }, Qt::QueuedConnection);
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
