#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>

typedef void CURL;

// The HTTP proxy of the tile downloads; an empty host means none. The login
// travels in options of its own, so any character may appear in it.
struct THttpProxy
{
    QString Host;
    QString Port;
    QString User;
    QString Password;
    bool operator==(const THttpProxy&) const = default;
};

struct THttpReply
{
    long Status = 0; // 0 when no answer came
    QByteArray Body;
    QString Error; // empty when the transfer completed
    bool Ok() const { return Error.isEmpty() && Status == 200; }
};

// A blocking HTTP GET client for one worker thread: one libcurl handle
// reused for every request (keeps connections alive), http and https only,
// a 5 s time-out, a cap on the body size, and an abort flag that ends a
// transfer in progress. Proxies from the environment are never used: only
// the one set here.
class THttpFetcher
{
public:
    static constexpr qsizetype kMaxBodyBytes = 2 * 1024 * 1024;
    static constexpr long kTimeoutMs = 5000;

    THttpFetcher();
    ~THttpFetcher();
    THttpFetcher(const THttpFetcher&) = delete;
    THttpFetcher& operator=(const THttpFetcher&) = delete;

    // "Skarvo/<version>": public tile servers ask clients to say who they are.
    static QString DefaultUserAgent();
    void SetProxy(const THttpProxy& proxy);
    // Fetches the URL; a set abort flag ends the transfer within about a
    // second's fraction with an error.
    THttpReply Get(const QString& url, const std::atomic<bool>* abort = nullptr);

private:
    CURL* FHandle;
    QByteArray FUserAgent;
    THttpProxy FProxy;
};
