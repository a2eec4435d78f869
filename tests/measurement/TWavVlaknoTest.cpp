#include "measurement/TWavVlakno.h"

#include "TestProgramFolder.h"

#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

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
    QSignalSpy finished(thread.data(), &QThread::finished);
    EXPECT_TRUE(finished.wait(20000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(thread.isNull());
}

TEST(TWavVlakno, BrokenFileEndsQuietly)
{
    TestProgramFolder folder;
    folder.writeFile("broken.wav", "RIFF not really a wave");
    QPointer<TWavVlakno> thread = TWavVlakno::Start(folder.filePath("broken.wav"));
    ASSERT_FALSE(thread.isNull());
    QSignalSpy finished(thread.data(), &QThread::finished);
    EXPECT_TRUE(finished.wait(20000));
}
