#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGui/QRgb>

#include "TLoopbackAcceptor.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <thread>

// How the simulator answers one tile.
enum class TTileFault {
    None, // 200 with the tile's PNG
    NotFound, // 404
    ServerError, // 500
    Unavailable, // 503
    Slow, // the PNG after 300 ms
    Hang, // the PNG after 6 s, longer than a client's 5 s time-out
    Garbage, // 200 with bytes no image decoder takes
    Truncated, // 200 that promises more bytes than it sends, then closes
    Oversized, // 200 with a 3 MiB body
};

// One request as the simulator saw it.
struct TTileRequest
{
    QString Path; // "z/x/y" for a tile, else the request target as sent
    QString UserAgent;
    bool ViaProxy = false; // the request named an absolute URI, as clients do towards a proxy
};

// An HTTP tile server on 127.0.0.1: the peer of the map's tile threads in
// tests and the demo's map source when there is no internet. Tiles are
// answered at "/z/x/y.png"; each is a PNG filled with a colour of its own
// (TileColour) with "z/x/y" written in the middle, so one pixel tells which
// tile was drawn. Faults are set per tile. With a proxy login set, it acts
// as a proxy that answers 407 unless the request carries that login.
class TTileSimulator
{
public:
    TTileSimulator();
    ~TTileSimulator();
    TTileSimulator(const TTileSimulator&) = delete;
    TTileSimulator& operator=(const TTileSimulator&) = delete;

    // Listens on 127.0.0.1:port (0 picks a free port) and returns the port.
    // Throws std::runtime_error when it cannot listen.
    uint16_t Start(uint16_t port = 0);
    // Closes the listener and every connection, slow answers included; idempotent.
    void Stop();
    uint16_t Port() const { return FAcceptor.Port(); }
    // "http://127.0.0.1:<port>/[zoom]/[x]/[y].png"
    QString UrlTemplate() const;

    void SetFault(int zoom, int x, int y, TTileFault fault);
    void SetProxyLogin(const QString& user, const QString& password);

    QList<TTileRequest> Requests() const;
    // The "z/x/y" paths of the tile requests, in arrival order.
    QStringList TilePaths() const;
    void ClearRequests();

    static QRgb TileColour(int zoom, int x, int y);
    static QByteArray TilePng(int zoom, int x, int y);

private:
    void Accept(int socket);
    void Serve(int socket, std::atomic<bool>& done);
    void ReapFinished();
    QByteArray Answer(const QByteArray& request, int socket);
    bool SleepUnlessStopping(int milliseconds) const;

    mutable std::mutex FLock;
    QHash<QString, TTileFault> FFaults;
    QByteArray FProxyAuthorization;
    QList<TTileRequest> FRequests;
    // Ends slow answers and reads of connections at Stop().
    std::atomic<bool> FStopping { false };
    TLoopbackAcceptor FAcceptor;
    struct Connection
    {
        std::thread Thread;
        std::atomic<bool> Done { false };
    };
    // Owned by the accept thread, then by Stop().
    std::list<Connection> FConnections;
};
