/*
 * Tests THttpFetcher against the local tile simulator. The tests cover a plain tile request, how
 * each simulated fault shows in the reply's status, error text and body, time-out and abort on a
 * hanging server, refusal of non-HTTP schemes, and login to a proxy. The simulator logs every
 * request with its path, user agent and whether it came through a proxy, and the tests read that
 * log to see what the fetcher sent.
 */
#include "TTileSimulator.h"
#include "map/THttpFetcher.h"

#include <QImage>
#include <gtest/gtest.h>

#include <thread>

namespace {

class HttpFetcher : public ::testing::Test
{
protected:
    void SetUp() override { FServer.Start(); }
    // Addresses the simulator on the loopback interface by its port, in the zoom/x/y.png form it
    // serves.
    QString TileUrl(int zoom, int x, int y) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2/%3/%4.png").arg(FServer.Port()).arg(zoom).arg(x).arg(y);
    }

    TTileSimulator FServer;
    THttpFetcher FFetcher;
};

TEST_F(HttpFetcher, TileArrivesWithItsColourAndOurUserAgent)
{
    const THttpReply reply = FFetcher.Get(TileUrl(3, 4, 2));
    ASSERT_TRUE(reply.Ok()) << reply.Error.toStdString();
    const QImage image = QImage::fromData(reply.Body);
    ASSERT_EQ(image.size(), QSize(256, 256));
    // Pixel (3, 3) carries the colour the simulator gives tile 3/4/2, so the body is that tile and
    // no other.
    EXPECT_EQ(image.pixel(3, 3), TTileSimulator::TileColour(3, 4, 2));
    ASSERT_EQ(FServer.Requests().size(), 1);
    EXPECT_EQ(FServer.Requests().first().Path, QStringLiteral("3/4/2"));
    EXPECT_EQ(FServer.Requests().first().UserAgent, THttpFetcher::DefaultUserAgent());
    EXPECT_TRUE(FServer.Requests().first().UserAgent.startsWith(QStringLiteral("Skarvo/")));
}

TEST_F(HttpFetcher, FaultsAreToldApart)
{
    const struct
    {
        TTileFault Fault;
        long Status;
        bool Transferred;
        bool Picture;
    } cases[] = {
        { TTileFault::NotFound, 404, true, false },
        { TTileFault::ServerError, 500, true, false },
        { TTileFault::Unavailable, 503, true, false },
        { TTileFault::Slow, 200, true, true },
        { TTileFault::Garbage, 200, true, false },
        { TTileFault::Truncated, 200, false, false },
        { TTileFault::Oversized, 200, false, false },
    };
    // Each fault sits on its own tile, x 1 to 7 at zoom 5, so no case's fault affects another.
    int x = 0;
    for (const auto& c : cases) {
        FServer.SetFault(5, ++x, 1, c.Fault);
        const THttpReply reply = FFetcher.Get(TileUrl(5, x, 1));
        SCOPED_TRACE(x);
        EXPECT_EQ(reply.Status, c.Status);
        // An empty Error means the transfer completed, whatever the HTTP status. Truncated and
        // Oversized leave an error and, as checked below, an empty body.
        EXPECT_EQ(reply.Error.isEmpty(), c.Transferred) << reply.Error.toStdString();
        EXPECT_EQ(!QImage::fromData(reply.Body).isNull(), c.Picture);
        if (!c.Transferred) {
            EXPECT_TRUE(reply.Body.isEmpty());
        }
    }
    // The handle keeps working after every fault.
    EXPECT_TRUE(FFetcher.Get(TileUrl(5, 0, 0)).Ok());
}

TEST_F(HttpFetcher, HangingServerTimesOutAndAbortEndsAtOnce)
{
    // This Get runs until the fetcher's own time-out ends it.
    FServer.SetFault(6, 1, 1, TTileFault::Hang);
    const THttpReply timedOut = FFetcher.Get(TileUrl(6, 1, 1));
    EXPECT_FALSE(timedOut.Ok());
    EXPECT_FALSE(timedOut.Error.isEmpty());

    // A second thread sets the flag after 200 ms. The Get must end on it, with an error text that
    // differs from the time-out's.
    std::atomic<bool> abort { false };
    std::thread stopper([&abort] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        abort = true;
    });
    const THttpReply aborted = FFetcher.Get(TileUrl(6, 1, 1), &abort);
    stopper.join();
    EXPECT_FALSE(aborted.Ok());
    // The abort flag, not the time-out, ended it.
    EXPECT_NE(aborted.Error, timedOut.Error);
}

TEST_F(HttpFetcher, OnlyHttpAndHttpsAreFetched)
{
    // Every scheme other than http and https fails with an empty body, a local file URL included.
    for (const char* url : { "file:///etc/passwd", "ftp://127.0.0.1/1/1/1.png", "gopher://127.0.0.1/" }) {
        const THttpReply reply = FFetcher.Get(QString::fromLatin1(url));
        EXPECT_FALSE(reply.Ok()) << url;
        EXPECT_TRUE(reply.Body.isEmpty()) << url;
    }
}

TEST_F(HttpFetcher, ProxyWantsItsLogin)
{
    // Any character may stand in the password: it travels in an option of its own.
    FServer.SetProxyLogin(QStringLiteral("jan"), QStringLiteral("p@ss:w/rd"));
    // The simulator serves as its own proxy on the same port. With no proxy set, or with a wrong
    // password, it answers 407.
    const THttpProxy proxy { QStringLiteral("127.0.0.1"), QString::number(FServer.Port()),
        QStringLiteral("jan"), QStringLiteral("p@ss:w/rd") };
    EXPECT_EQ(FFetcher.Get(TileUrl(2, 1, 1)).Status, 407);

    FFetcher.SetProxy({ proxy.Host, proxy.Port, proxy.User, QStringLiteral("wrong") });
    EXPECT_EQ(FFetcher.Get(TileUrl(2, 1, 1)).Status, 407);

    FFetcher.SetProxy(proxy);
    const THttpReply reply = FFetcher.Get(TileUrl(2, 1, 1));
    EXPECT_TRUE(reply.Ok()) << reply.Status << reply.Error.toStdString();
    EXPECT_TRUE(FServer.Requests().last().ViaProxy);
    EXPECT_EQ(FServer.Requests().last().Path, QStringLiteral("2/1/1"));
}

} // namespace
