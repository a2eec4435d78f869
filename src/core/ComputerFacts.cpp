/*
 * Reads facts about the machine and the running process for display. These are the host name cut
 * to 15 characters, the effective user's name from the password database with $USER as the
 * fallback, and the resident memory read from /proc.
 */
#include "ComputerFacts.h"

#include <QFile>
#include <QLocale>
#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kComputerNameLength = 15;
constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;
}

QString GetComputerNameText()
{
    return QSysInfo::machineHostName().left(kComputerNameLength);
}

QString GetUserNameText()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may return -1 when there is no fixed limit; a buffer of 16384 bytes is used then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return qEnvironmentVariable("USER");
}

QString GetProcessMemoryText()
{
    // statm: total program size, then the resident set, both in pages.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return QString();
    const QList<QByteArray> fields = statm.readAll().simplified().split(' ');
    bool ok = false;
    // The second field is the resident set. A short or non-numeric file gives an empty text.
    const qlonglong pages = fields.size() > 1 ? fields.at(1).toLongLong(&ok) : 0;
    if (!ok)
        return QString();
    const double megabytes
        = static_cast<double>(pages) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / kBytesPerMegabyte;
    // Pages times page size, in megabytes: 25600 pages of 4096 bytes is 100.00, padded on the left
    // to six characters.
    return QLocale::system().toString(megabytes, 'f', 2).rightJustified(6);
}
