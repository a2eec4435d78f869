#pragma once

#include "database/TDbConnection.h"
#include "database/fb/FbAttachment.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

// Whether the main database can be reached, as the program and the user must
// know it. The first failure that shows a lost connection (or a disk that
// cannot be written) starts an outage: the engine's words go to the error log
// once, the broken connection is dropped at once (nothing waits on a dead
// server) and a thread of its own connects again, at once and then after
// 1, 2, 4 and 8 s and every 10 s, each try bounded by a connect time-out.
// When a try succeeds the window's connection takes it over and Restored is
// emitted. Later failures of the same outage change nothing and tell nobody.
// A disk that cannot be written is an outage of its own kind: on the local
// kind connecting succeeds at once although the disk is still full, so the
// tries wait until the disk holding the file has room again. An outage that
// begins within kRelapseSeconds after the last one ended goes on with it
// (the same start, the back-off where it was), so a database that fails
// again at the first write neither restarts the count nor hammers the disk.
// A connection the program opens itself meanwhile (the user chose the
// database again or another one, a backup connected again) ends the outage
// as a successful try does; tries still under way are dropped, so the
// program never goes back to a database the settings no longer name.
// The user-interface thread calls everything; only the connecting is done
// elsewhere.
class TDbOutage : public QObject
{
    Q_OBJECT

public:
    enum class TKind { ConnectionLost, WriteFailure };
    static constexpr int kRelapseSeconds = 30;
    // Free space the local database's disk needs before a write-failure
    // outage tries the database again.
    static constexpr qint64 kRoomNeededBytes = 1024 * 1024;

    explicit TDbOutage(TDbConnection& connection, QObject* parent = nullptr);
    ~TDbOutage() override;

    // A failure of database work. True when it belongs to an outage: a lost
    // connection or a disk that cannot be written starts one; while one
    // lasts, every failure belongs to it.
    bool Notice(const std::exception& error);
    bool IsLost() const { return FSince.isValid(); }
    QDateTime LostSince() const { return FSince; }
    TKind Kind() const { return FKind; }
    // The status bar's words for the outage, with the time since it began.
    QString StatusText(const QDateTime& now = QDateTime::currentDateTime()) const;
    // True once per outage: the first user action that fails may say so in
    // a box; later ones leave it to the status bar.
    bool TakeBoxTurn();
    // What a window says when a user action fails for the outage.
    static QString UserText();
    // Seconds before connection try number attempt (0 the first).
    static int RetryDelaySeconds(int attempt);

    // The user is about to open the database the settings name, which may
    // be another one now: the tries stop meanwhile. When it opens, the
    // outage is over; when it does not, Retarget.
    void HoldTries();
    // A lasting outage tries, from now on, the database the settings name.
    void Retarget();

    // The program's outage object (the latest one made), for windows that
    // report their failures through one funnel; nullptr when there is none.
    static TDbOutage* Program();

signals:
    void Lost();
    // Once a second while the outage lasts, and when it begins and ends.
    void StatusTextChanged(const QString& text);
    void Restored();

private:
    void StartConnecting(int firstAttempt);
    void StopConnecting();
    void Connect(TFbConnectParams params, int firstAttempt, bool waitForRoom, int tries);
    void TakeOver(const std::shared_ptr<TFbAttachment>& opened, int tries);
    // The connection opened by the program itself: the outage is over.
    void ConnectedAnew();
    void End();
    void AnnounceRestored();

    TDbConnection& FConnection;
    QDateTime FSince;
    TKind FKind = TKind::ConnectionLost;
    // The last outage: its start, its tries and when it ended.
    QDateTime FPreviousSince;
    QDateTime FRestoredAt;
    int FAttempts = 0;
    bool FBoxShown = false;
    int FTimerId = 0;
    // Counts the starts and stops of the tries: what stopped tries found is
    // not taken over.
    int FTries = 0;
    std::mutex FMutex;
    std::condition_variable FWake;
    bool FStop = false;
    std::thread FConnector;
    TDbConnection::THook FEndOnConnect;

protected:
    void timerEvent(QTimerEvent* event) override;
};
