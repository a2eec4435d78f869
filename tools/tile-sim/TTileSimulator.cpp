/*
 * Serves HTTP on the loopback interface with one thread per accepted socket. Each thread reads up
 * to the end of the headers, parses the request line and two headers, records the request, chooses
 * an answer from the proxy login and the fault set for that tile, sends it and closes the socket.
 * Faults, the proxy login and the request log are shared under FLock. FStopping lets reads and
 * delayed answers end early. Finished threads are joined when the next connection is accepted, and
 * all remaining ones in Stop.
 */
#include "TTileSimulator.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

#include <chrono>
#include <functional>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The poll time-out bounds how long a reading thread takes to notice FStopping.
constexpr int kPollMs = 50;
// A request whose headers do not end within 16 KiB is closed without an answer.
constexpr int kMaxRequestBytes = 16 * 1024;
constexpr int kTile = 256;

// Digits and "/" as 3 x 5 bitmaps, rows top to bottom, bit 2 = left column.
constexpr uint8_t kGlyphs[11][5] = {
    { 7, 5, 5, 5, 7 },
    { 2, 6, 2, 2, 7 },
    { 7, 1, 7, 4, 7 },
    { 7, 1, 7, 1, 7 },
    { 5, 5, 7, 1, 1 },
    { 7, 4, 7, 1, 7 },
    { 7, 4, 7, 5, 7 },
    { 7, 1, 1, 1, 1 },
    { 7, 5, 7, 5, 7 },
    { 7, 5, 7, 1, 7 },
    { 1, 1, 2, 4, 4 },
};

// Writes the text in black, scaled up, centred; fonts would make the
// picture depend on the machine.
void DrawLabel(QImage& image, const QString& text)
{
    // Each character is 3 columns of 4 px plus a 4 px gap, which gives the 16 px advance. For
    // "12/3/4" (6 characters) the label starts at x = (256 - 96) / 2 = 80 and y = (256 - 20) / 2 =
    // 118.
    constexpr int scale = 4;
    constexpr int advance = 4 * scale;
    const int left = (kTile - int(text.size()) * advance) / 2;
    const int top = (kTile - 5 * scale) / 2;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // '/' uses the last glyph; digits use their own value as the index.
        const int glyph = c == QLatin1Char('/') ? 10 : c.digitValue();
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column)
                if (kGlyphs[glyph][row] & (4 >> column))
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            image.setPixel(left + i * advance + column * scale + dx, top + row * scale + dy,
                                qRgb(0, 0, 0));
    }
}

// Loops over partial sends and gives up silently on an error or a closed peer; MSG_NOSIGNAL stops
// a closed peer from raising SIGPIPE.
void SendAll(int socket, const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += n;
    }
}

// Only status 200 is sent as PNG. promisedLength lets a Truncated answer declare the full size
// while sending less, and each extra header must end with CRLF.
QByteArray Response(int status, const char* reason, const QByteArray& body, qsizetype promisedLength = -1,
    const QByteArray& extraHeaders = {})
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason
        + "\r\nContent-Type: " + (status == 200 ? "image/png" : "text/plain")
        + "\r\nContent-Length: " + QByteArray::number(promisedLength >= 0 ? promisedLength : body.size())
        + "\r\n" + extraHeaders + "Connection: close\r\n\r\n" + body;
}

// The same "z/x/y" key is used for faults, for recorded paths and for the drawn label.
QString TileKey(int zoom, int x, int y)
{
    return QStringLiteral("%1/%2/%3").arg(zoom).arg(x).arg(y);
}

} // namespace

// The acceptor calls Accept once for each new socket.
TTileSimulator::TTileSimulator()
    : FAcceptor([this](int socket) { Accept(socket); })
{
}

TTileSimulator::~TTileSimulator()
{
    Stop();
}

uint16_t TTileSimulator::Start(uint16_t port)
{
    // Clearing the flag lets a stopped simulator be started again.
    FStopping = false;
    return FAcceptor.Start(port, 64);
}

void TTileSimulator::Stop()
{
    // Stopping is flagged first so serving threads end their reads and sleeps; the acceptor is
    // stopped next so no new connection gets added while the threads are joined.
    FStopping = true;
    FAcceptor.Stop();
    for (Connection& connection : FConnections)
        connection.Thread.join();
    FConnections.clear();
}

QString TTileSimulator::UrlTemplate() const
{
    return QStringLiteral("http://127.0.0.1:%1/[zoom]/[x]/[y].png").arg(Port());
}

void TTileSimulator::SetFault(int zoom, int x, int y, TTileFault fault)
{
    const std::lock_guard lock(FLock);
    FFaults.insert(TileKey(zoom, x, y), fault);
}

void TTileSimulator::SetProxyLogin(const QString& user, const QString& password)
{
    const std::lock_guard lock(FLock);
    // The complete expected header value is stored and later compared byte for byte with the
    // request's.
    FProxyAuthorization = "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

QList<TTileRequest> TTileSimulator::Requests() const
{
    const std::lock_guard lock(FLock);
    // The log is returned as a copy taken under the lock.
    return FRequests;
}

QStringList TTileSimulator::TilePaths() const
{
    QStringList paths;
    // Every recorded request is included, non-tile targets too.
    for (const TTileRequest& request : Requests())
        paths << request.Path;
    return paths;
}

void TTileSimulator::ClearRequests()
{
    const std::lock_guard lock(FLock);
    FRequests.clear();
}

QRgb TTileSimulator::TileColour(int zoom, int x, int y)
{
    // Each channel falls in 40 to 239. Zoom 0, x 0, y 0 gives (40, 40, 40), and x 1 gives (113,
    // 40, 53).
    return qRgb(40 + (x * 73 + zoom * 31) % 200, 40 + (y * 59 + zoom * 17) % 200,
        40 + (zoom * 97 + x * 13 + y * 7) % 200);
}

QByteArray TTileSimulator::TilePng(int zoom, int x, int y)
{
    QImage image(kTile, kTile, QImage::Format_RGB32);
    image.fill(TileColour(zoom, x, y));
    DrawLabel(image, TileKey(zoom, x, y));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is encoded in memory.
    image.save(&buffer, "PNG");
    return png;
}

void TTileSimulator::Accept(int socket)
{
    // Finished threads are joined first so the list does not grow with every connection. std::list
    // keeps each element's Done at a fixed address while others are added or erased.
    ReapFinished();
    Connection& connection = FConnections.emplace_back();
    connection.Thread = std::thread(&TTileSimulator::Serve, this, socket, std::ref(connection.Done));
}

void TTileSimulator::ReapFinished()
{
    for (auto it = FConnections.begin(); it != FConnections.end();) {
        if (it->Done) {
            it->Thread.join();
            it = FConnections.erase(it);
        } else {
            ++it;
        }
    }
}

bool TTileSimulator::SleepUnlessStopping(int milliseconds) const
{
    // Sleeps in 10 ms steps and returns false as soon as a stop is seen, so the caller sends
    // nothing.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
        if (FStopping)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !FStopping;
}

void TTileSimulator::Serve(int socket, std::atomic<bool>& done)
{
    QByteArray request;
    char chunk[4096];
    // The loop ends on a stop, on the end of the headers, at the size limit, or when the peer
    // closes or fails; a poll time-out only re-checks these.
    while (!FStopping && !request.contains("\r\n\r\n") && request.size() < kMaxRequestBytes) {
        pollfd waiting { socket, POLLIN, 0 };
        if (::poll(&waiting, 1, kPollMs) <= 0)
            continue;
        const ssize_t n = ::recv(socket, chunk, sizeof chunk, 0);
        if (n <= 0)
            break;
        request.append(chunk, n);
    }
    // Only requests with complete headers are answered; any body is ignored.
    if (request.contains("\r\n\r\n"))
        SendAll(socket, Answer(request, socket));
    ::close(socket);
    // Done is set only after the socket is closed, so the reaper joins only threads that have
    // finished.
    done = true;
}

QByteArray TTileSimulator::Answer(const QByteArray& request, int socket)
{
    // Header lines are split at '\n', and the trimming below removes the '\r'.
    const QList<QByteArray> lines = request.left(request.indexOf("\r\n\r\n")).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    QByteArray target = requestLine.value(1);
    QByteArray userAgent;
    QByteArray proxyAuthorization;
    for (const QByteArray& line : lines.mid(1)) {
        const int colon = line.indexOf(':');
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "user-agent")
            userAgent = value;
        else if (name == "proxy-authorization")
            proxyAuthorization = value;
    }
    TTileRequest seen;
    seen.UserAgent = QString::fromUtf8(userAgent);
    seen.ViaProxy = target.startsWith("http://") || target.startsWith("https://");
    if (seen.ViaProxy)
        target = target.mid(target.indexOf('/', target.indexOf("//") + 2));
    static const QRegularExpression tilePath(QStringLiteral("^/(\\d+)/(\\d+)/(\\d+)\\.png$"));
    const QRegularExpressionMatch match = tilePath.match(QString::fromUtf8(target));
    // Numbers are normalised through toInt, so "/03/4/5.png" is recorded as "3/4/5".
    seen.Path = match.hasMatch()
        ? TileKey(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())
        : QString::fromUtf8(target);
    TTileFault fault = TTileFault::None;
    QByteArray wantedProxyAuthorization;
    {
        const std::lock_guard lock(FLock);
        // Every request is recorded, including those answered with 407 or 404.
        FRequests << seen;
        fault = FFaults.value(seen.Path, TTileFault::None);
        wantedProxyAuthorization = FProxyAuthorization;
    }
    // When a proxy login is set, it is checked before the method and the path.
    if (!wantedProxyAuthorization.isEmpty() && proxyAuthorization != wantedProxyAuthorization)
        return Response(407, "Proxy Authentication Required", "proxy login required\n", -1,
            "Proxy-Authenticate: Basic realm=\"tile-sim\"\r\n");
    // A non-GET request or a non-tile path gets 404 whatever fault is set.
    if (requestLine.value(0) != "GET" || !match.hasMatch())
        return Response(404, "Not Found", "no such tile\n");
    const QByteArray png
        = TilePng(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    switch (fault) {
    case TTileFault::None:
        return Response(200, "OK", png);
    case TTileFault::NotFound:
        return Response(404, "Not Found", "no such tile\n");
    case TTileFault::ServerError:
        return Response(500, "Internal Server Error", "failure\n");
    case TTileFault::Unavailable:
        return Response(503, "Service Unavailable", "busy\n");
    case TTileFault::Slow:
        // On a stop the empty answer means nothing is sent before the socket closes.
        return SleepUnlessStopping(300) ? Response(200, "OK", png) : QByteArray();
    case TTileFault::Hang:
        return SleepUnlessStopping(6000) ? Response(200, "OK", png) : QByteArray();
    case TTileFault::Garbage:
        return Response(200, "OK", QByteArray("this is not a picture").repeated(20));
    case TTileFault::Truncated:
        // Truncated sends its answer here and returns nothing, so Serve sends nothing more before
        // it closes the socket and the client sees the shortfall.
        SendAll(socket, Response(200, "OK", png.left(png.size() / 2), png.size()));
        return QByteArray();
    case TTileFault::Oversized:
        // 3 MiB of zeros follow the PNG, and Content-Length counts all of it.
        return Response(200, "OK", png + QByteArray(3 * 1024 * 1024, '\0'));
    }
    return QByteArray();
}
