#include "measurement/TWavVlakno.h"

#include "TestProgramFolder.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The thread ends by itself and frees itself. It may end before anything
// could listen for its end (a broken file ends it at once), so its being
// gone is waited for, not its end signal.
bool EndsAndFreesItself(const QPointer<TWavVlakno>& thread)
{
    return QTest::qWaitFor([&] { return thread.isNull(); }, 20000);
}

} // namespace

TEST(TWavVlakno, MissingFileStartsNothing)
{
    EXPECT_EQ(TWavVlakno::Start("/nonexistent/alarm.wav"), nullptr);
    EXPECT_EQ(TWavVlakno::Start(QString()), nullptr);
}

TEST(TWavVlakno, PlaysOnceAndEndsItsThread)
{
    // Whether or not the machine has an audio device, the thread ends by
    // itself and frees itself.
    QPointer<TWavVlakno> thread = TWavVlakno::Start(FixturePath("measurement/beep.wav"));
    ASSERT_FALSE(thread.isNull());
    EXPECT_TRUE(EndsAndFreesItself(thread));
}

TEST(TWavVlakno, BrokenFileEndsQuietly)
{
    TestProgramFolder folder;
    folder.writeFile("broken.wav", "RIFF not really a wave");
    QPointer<TWavVlakno> thread = TWavVlakno::Start(folder.filePath("broken.wav"));
    ASSERT_FALSE(thread.isNull());
    EXPECT_TRUE(EndsAndFreesItself(thread));
}
