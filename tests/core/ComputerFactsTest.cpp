/*
 * Checks the computer, user and memory texts of ComputerFacts against what the system itself
 * reports: the host name, the password entry of the effective user, and the resident set size in
 * /proc/self/status.
 */
#include "core/ComputerFacts.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

TEST(ComputerFacts, NamesOfComputerAndUser)
{
    const QString name = GetComputerNameText();
    EXPECT_FALSE(name.isEmpty());
    // The name is the host name cut to its first 15 characters, so a shorter host name comes back
    // whole.
    EXPECT_LE(name.size(), 15);
    EXPECT_EQ(name, QSysInfo::machineHostName().left(15));

    const passwd* entry = ::getpwuid(::geteuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(GetUserNameText(), QString::fromLocal8Bit(entry->pw_name));
}

TEST(ComputerFacts, ProcessMemoryIsTheResidentSetInMegabytes)
{
    const QString text = GetProcessMemoryText();
    const QLocale locale = QLocale::system();
    EXPECT_GE(text.size(), 6);
    // The memory text is padded on the left with spaces and has exactly two digits after the
    // system locale's decimal point, e.g. " 123,45" where the point is a comma.
    ASSERT_TRUE(QRegularExpression(QStringLiteral(R"(^ *\d+)")
        + QRegularExpression::escape(locale.decimalPoint()) + QStringLiteral(R"(\d\d$)"))
                    .match(text)
                    .hasMatch())
        << text.toStdString();
    bool ok = false;
    const double shown = locale.toDouble(text.trimmed(), &ok);
    ASSERT_TRUE(ok);

    QFile status(QStringLiteral("/proc/self/status"));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch rss
        = QRegularExpression(QStringLiteral(R"(VmRSS:\s+(\d+) kB)")).match(status.readAll());
    ASSERT_TRUE(rss.hasMatch());
    // VmRSS is given in kB, so dividing by 1024 gives megabytes: 51200 kB is 50.0. The two
    // readings are taken at different moments, which is why a 2 MB difference is allowed.
    const double expected = rss.captured(1).toDouble() / 1024.0;
    EXPECT_GT(shown, 1.0);
    EXPECT_NEAR(shown, expected, 2.0);
}
