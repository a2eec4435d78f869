/*
 * Checks WriteErrorLog's error_data.log in a test program folder. Each entry must be one
 * CRLF-ended line in the program's single-byte code page, with the system's short date in front.
 * Entries written from several threads at once must stay whole lines. A log path that is a folder
 * must raise std::runtime_error.
 */
#include "core/ErrorLog.h"
#include "core/Cp1250.h"

#include "TestProgramFolder.h"

#include <QDate>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {
// An entry reads "[first - second] - message". Group 1 is compared with the short system date, and
// group 3 is the message.
const QRegularExpression kEntry(QStringLiteral(R"(^\[(.+) - (.+)\] - (.*)$)"));
}

TEST(ErrorLog, FirstEntryCreatesTheFileWithOneLine)
{
    TestProgramFolder home;
    ASSERT_FALSE(QFile::exists(home.filePath("error_data.log")));
    WriteErrorLog(QStringLiteral("Nelze uložit měření"));

    const QByteArray bytes = home.readFile("error_data.log");
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // Chopping the final CRLF before splitting leaves exactly one element for one entry; otherwise
    // split would add an empty trailing string.
    const QStringList lines = FromCp1250(bytes.chopped(2)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 1);
    const QRegularExpressionMatch match = kEntry.match(lines.first());
    ASSERT_TRUE(match.hasMatch()) << lines.first().toStdString();
    EXPECT_EQ(match.captured(1), QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    EXPECT_EQ(match.captured(3), QStringLiteral("Nelze uložit měření"));
    // The single-byte code page of the program: "ž" is one byte.
    EXPECT_TRUE(bytes.contains(ToCp1250(QStringLiteral("uložit"))));

    WriteErrorLog(QStringLiteral("druhá"));
    EXPECT_EQ(home.readFile("error_data.log").count("\r\n"), 2);
}

TEST(ErrorLog, ConcurrentEntriesStayWholeLines)
{
    TestProgramFolder home;
    constexpr int kThreads = 6;
    constexpr int kEntries = 60;
    std::vector<std::thread> threads;
    // Six threads each write 60 entries with 200 trailing x's, so long lines overlap in time. The
    // 360 whole lines and the 360 distinct messages show that no entry was lost, split or merged.
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int e = 0; e < kEntries; ++e)
                WriteErrorLog(QStringLiteral("vlákno %1 záznam %2 %3").arg(t).arg(e).arg(QString(200, 'x')));
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    const QStringList lines
        = FromCp1250(home.readFile("error_data.log")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), kThreads * kEntries);
    QSet<QString> messages;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = kEntry.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        ASSERT_TRUE(match.captured(3).endsWith(QString(200, 'x'))) << line.toStdString();
        messages.insert(match.captured(3));
    }
    EXPECT_EQ(messages.size(), kThreads * kEntries);
}

TEST(ErrorLog, UnwritableFileIsRaised)
{
    TestProgramFolder home;
    // A folder placed at the log's path makes the write fail, and that failure must surface as
    // std::runtime_error.
    ASSERT_TRUE(QDir().mkpath(home.filePath("error_data.log")));
    EXPECT_THROW(WriteErrorLog(QStringLiteral("x")), std::runtime_error);
}
