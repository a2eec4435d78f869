/*
 * Table-driven and timed checks of rules the main window relies on: which measurement names count
 * as generated, and how a run is named from the name field, its counter and the one-measurement
 * option; which command and next job a rotator wheel step yields; how the status timer ticks and
 * stops; and when an uncaught failure is logged and shown. The timer and report tests run inside a
 * TestProgramFolder, whose error log some of them read.
 */
#include "TAppTestRig.h"
#include "TMessageBoxAnswerer.h"
#include "app/widgets/TExceptionReport.h"
#include "core/ErrorLog.h"
#include "measurement/MeasName.h"
#include "recording/RotatorWheel.h"
#include "recording/TStatusTimer.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(MeasName, GeneratedNamesAreRecognised)
{
    struct Case
    {
        const char* name;
        bool generated;
    };
    // A generated name is a date and time of 21 characters, optionally followed by a bracketed
    // number; "8:15:00" leaves 20 characters and fails, as does an impossible day or hour.
    const Case cases[] = {
        { "13.12.2024 - 08:15:00", true },
        { "13.12.2024 - 08:15:00[2]", true },
        { "13.12.2024 - 8:15:00", false }, // 20 characters
        { "32.12.2024 - 08:15:00", false }, // no such day
        { "13.12.2024 - 25:15:00", false }, // no such hour
        { "Praha sever - 08:15:00", false },
        { "", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsGeneratedMeasName(QString::fromUtf8(c.name)), c.generated) << c.name;
}

TEST(MeasName, RunsAreNamedByFieldCounterAndOption)
{
    const QDateTime now(QDate(2024, 12, 13), QTime(9, 30, 5));
    struct Case
    {
        const char* field;
        int counter;
        bool oneMeasurement;
        const char* expected;
    };
    // As the cases show, an empty or generated field becomes the current time unless the
    // one-measurement option keeps the field as it is, and a counter above 0 adds "[counter]".
    // Only one bracketed number is dropped first: "Brno[2] jih[2]" with counter 3 gives "Brno
    // jih[2][3]".
    const Case cases[] = {
        { "", 0, false, "13.12.2024 - 09:30:05" },
        { "", 3, true, "13.12.2024 - 09:30:05" },
        { "12.12.2024 - 18:00:00", 0, false, "13.12.2024 - 09:30:05" },
        { "12.12.2024 - 18:00:00[1]", 2, false, "13.12.2024 - 09:30:05[2]" },
        { "12.12.2024 - 18:00:00", 2, true, "12.12.2024 - 18:00:00" },
        { "Brno", 0, false, "Brno" },
        { "Brno", 1, false, "Brno[1]" },
        { "Brno[2]", 3, false, "Brno[3]" },
        { "Brno[2] jih[2]", 3, false, "Brno jih[2][3]" },
        { "Brno", 3, true, "Brno" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameMeasurementRun(QString::fromUtf8(c.field), c.counter, c.oneMeasurement, now),
            QString::fromUtf8(c.expected))
            << c.field << " / " << c.counter;
    EXPECT_EQ(RecoveredMeasName(QDate(2024, 1, 2)), QString::fromUtf8("02.01.2024 - neuloženo"));
}

TEST(RotatorWheel, TowardsTheUserTurnsLeftAndAwayStops)
{
    struct Case
    {
        TRotatorJob job;
        bool towardsUser;
        TRotatorCommand command;
        TRotatorJob after;
    };
    // From idle or unknown, towards the user turns left and away turns right. Turning left then
    // moving away, or turning right then moving towards, stops. Every other case gives no command
    // and keeps the job.
    const Case cases[] = {
        { rjIdle, true, TRotatorCommand::TurnLeft, rjRotationToLeft },
        { rjUnknown, false, TRotatorCommand::TurnRight, rjRotationToRight },
        { rjRotationToLeft, false, TRotatorCommand::Stop, rjIdle },
        { rjRotationToRight, true, TRotatorCommand::Stop, rjIdle },
        { rjRotationToLeft, true, TRotatorCommand::None, rjRotationToLeft },
        { rjRotationToPosition, true, TRotatorCommand::None, rjRotationToPosition },
        { rjActionInProgress, false, TRotatorCommand::None, rjActionInProgress },
    };
    for (const Case& c : cases) {
        const TRotatorWheelStep step = RotatorWheelStep(c.job, c.towardsUser);
        EXPECT_EQ(step.Command, c.command) << c.job << " " << c.towardsUser;
        EXPECT_EQ(step.Job, c.after) << c.job << " " << c.towardsUser;
    }
}

TEST(StatusTimer, TicksWithTheTimerOff)
{
    TestProgramFolder folder;
    int ticks = 0;
    bool activeDuringTick = true;
    // Set after construction because the callback needs the timer it is passed to; no tick can run
    // before EnableTimer.
    TStatusTimer* timerPointer = nullptr;
    TStatusTimer timer([&] {
        ++ticks;
        activeDuringTick = timerPointer->IsActive();
        EXPECT_TRUE(timerPointer->StatusTimerBusy());
    });
    timerPointer = &timer;
    EXPECT_EQ(timer.Interval(), 1500);
    EXPECT_FALSE(timer.IsActive());
    timer.SetIntervalForTesting(20);
    timer.EnableTimer();
    TAppTestRig::WaitUntil([&] { return ticks >= 3; }, 3000);
    EXPECT_GE(ticks, 3);
    // The timer is off while each tick runs, yet three ticks came, so it is switched on again
    // after each; busy holds only during a tick.
    EXPECT_FALSE(activeDuringTick);
    EXPECT_FALSE(timer.StatusTimerBusy());
    timer.DisableTimer();
    EXPECT_FALSE(timer.IsActive());
}

TEST(StatusTimer, DisablingFromInsideATickWaitsTwoSecondsLogsAndKeepsTheTimerOff)
{
    TestProgramFolder folder;
    TStatusTimer* timerPointer = nullptr;
    int ticks = 0;
    TStatusTimer timer([&] {
        if (++ticks == 1)
            timerPointer->DisableTimer();
    });
    timerPointer = &timer;
    timer.SetIntervalForTesting(10);
    timer.EnableTimer();
    // 5000 ms leaves room for the two-second wait that disabling from inside a tick makes; the
    // extra 100 ms gives a second tick time to show up if the timer were still on.
    TAppTestRig::WaitUntil([&] { return ticks >= 1 && !timer.StatusTimerBusy(); }, 5000);
    TAppTestRig::Idle(100);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.IsActive());
    QFile log(ErrorLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(log.readAll()).contains("DisableTimer"));
}

TEST(ExceptionReport, AnUncaughtFailureIsLoggedAndReportedWhileTheWindowLives)
{
    TestProgramFolder folder;
    TMessageBoxAnswerer boxes;
    TExceptionReport::SetEnabled(false);
    // Disabled: no box and Report returns false, yet the call is still logged, as the check for
    // "first" shows.
    EXPECT_FALSE(TExceptionReport::Report("TfHlavni, event 12", "first"));
    EXPECT_TRUE(boxes.Seen().isEmpty());

    TExceptionReport::SetEnabled(true);
    // Enabled, with no answer set for this box: the box is shown and Report returns false; only
    // the "Ukončit program" button makes it return true.
    EXPECT_FALSE(TExceptionReport::Report("TfHlavni, event 12", "second"));
    boxes.Answer(QString::fromUtf8("neočekávané chybě"), QString::fromUtf8("Ukončit program"));
    EXPECT_TRUE(TExceptionReport::Report("TfHlavni, event 12", "third"));
    // Enabling is set through a static call and so is shared by every Report call, which is why it
    // is switched off again.
    TExceptionReport::SetEnabled(false);
    EXPECT_EQ(boxes.Seen().size(), 2);

    QFile log(ErrorLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    for (const char* what : { "first", "second", "third" })
        EXPECT_TRUE(text.contains(QStringLiteral("(TfHlavni, event 12): ") + what)) << what;
}
