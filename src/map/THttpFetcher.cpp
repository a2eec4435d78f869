/*
 * Get resets the single easy handle and sets every option again for each request. The body is
 * gathered through WriteBody into a TTransfer on Get's stack, and the abort flag is polled through
 * CheckAbort. Because the handle is shared, a fetcher serves one Get at a time.
 */
#include "map/THttpFetcher.h"

#include <curl/curl.h>

#include <mutex>

namespace {

// The per-request state shared by both libcurl callbacks.
struct TTransfer
{
    QByteArray Body;
    bool TooLarge = false;
    const std::atomic<bool>* Abort = nullptr;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<TTransfer*>(user);
    const size_t bytes = size * count;
    // Returning fewer bytes than were delivered makes libcurl fail the transfer. TooLarge records
    // that the cause was size: 2 MiB minus 100 bytes plus a 16 KiB chunk is refused.
    if (transfer->Body.size() + qsizetype(bytes) > THttpFetcher::kMaxBodyBytes) {
        transfer->TooLarge = true;
        return 0;
    }
    transfer->Body.append(data, qsizetype(bytes));
    return bytes;
}

// A non-zero return makes libcurl abort the transfer.
int CheckAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* transfer = static_cast<TTransfer*>(user);
    return transfer->Abort && transfer->Abort->load() ? 1 : 0;
}

} // namespace

THttpFetcher::THttpFetcher()
    : FUserAgent(DefaultUserAgent().toUtf8())
{
    // curl_global_init is not thread-safe; the first fetcher runs it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // This can return null, and Get checks for that before every use.
    FHandle = curl_easy_init();
}

THttpFetcher::~THttpFetcher()
{
    curl_easy_cleanup(FHandle);
}

QString THttpFetcher::DefaultUserAgent()
{
    return QStringLiteral("Skarvo/" SKARVO_VERSION_TEXT);
}

void THttpFetcher::SetProxy(const THttpProxy& proxy)
{
    FProxy = proxy;
}

THttpReply THttpFetcher::Get(const QString& url, const std::atomic<bool>* abort)
{
    THttpReply reply;
    if (!FHandle) {
        reply.Error = QStringLiteral("HTTP client not available");
        return reply;
    }
    TTransfer transfer;
    transfer.Abort = abort;
    // These byte arrays stay alive until the perform call, which reads their pointers.
    const QByteArray address = url.toUtf8();
    const QByteArray proxyHost = FProxy.Host.trimmed().toUtf8();
    const QByteArray proxyUser = FProxy.User.toUtf8();
    const QByteArray proxyPassword = FProxy.Password.toUtf8();
    // The reset drops the previous request's options, such as a proxy login, while the handle
    // keeps its open connections.
    curl_easy_reset(FHandle);
    curl_easy_setopt(FHandle, CURLOPT_URL, address.constData());
    // Both the request and any redirect are limited to http and https.
    curl_easy_setopt(FHandle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(FHandle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(FHandle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(FHandle, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(FHandle, CURLOPT_TIMEOUT_MS, kTimeoutMs);
    // Without this, libcurl may use signals for its time-outs, which is not suitable for a worker
    // thread.
    curl_easy_setopt(FHandle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(FHandle, CURLOPT_USERAGENT, FUserAgent.constData());
    // This refuses an answer whose announced size is too large. WriteBody catches answers that
    // announce no size.
    curl_easy_setopt(FHandle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxBodyBytes));
    curl_easy_setopt(FHandle, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(FHandle, CURLOPT_WRITEDATA, &transfer);
    // libcurl calls the transfer-info callback only when progress is enabled.
    curl_easy_setopt(FHandle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(FHandle, CURLOPT_XFERINFOFUNCTION, CheckAbort);
    curl_easy_setopt(FHandle, CURLOPT_XFERINFODATA, &transfer);
    // An empty proxy turns off the environment's proxies as well.
    curl_easy_setopt(FHandle, CURLOPT_PROXY, proxyHost.constData());
    if (!proxyHost.isEmpty()) {
        // An empty no-proxy list lets no host bypass the proxy through the environment.
        curl_easy_setopt(FHandle, CURLOPT_NOPROXY, "");
        // An empty or non-numeric port becomes 0 here.
        curl_easy_setopt(FHandle, CURLOPT_PROXYPORT, FProxy.Port.toLong());
        if (!proxyUser.isEmpty()) {
            curl_easy_setopt(FHandle, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(FHandle, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
        }
    }
    const CURLcode result = curl_easy_perform(FHandle);
    // The status stays 0 when no answer arrived.
    curl_easy_getinfo(FHandle, CURLINFO_RESPONSE_CODE, &reply.Status);
    if (transfer.TooLarge || result == CURLE_FILESIZE_EXCEEDED)
        reply.Error = QStringLiteral("The answer is larger than %1 bytes").arg(kMaxBodyBytes);
    else if (result != CURLE_OK)
        reply.Error = QString::fromUtf8(curl_easy_strerror(result));
    // After an error the partial body is discarded, so Body is empty in every failed reply.
    if (reply.Error.isEmpty())
        reply.Body = std::move(transfer.Body);
    return reply;
}
