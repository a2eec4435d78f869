#include "TPseudoTerminal.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

TPseudoTerminal::TPseudoTerminal()
{
    termios settings {};
    cfmakeraw(&settings);
    int slave = -1;
    char name[256] = {};
    if (openpty(&FMaster, &slave, name, &settings, nullptr) != 0)
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    FSlavePath = QString::fromLocal8Bit(name);
    // Not kept open: the master then sees whether a program listens.
    ::close(slave);
    fcntl(FMaster, F_SETFL, fcntl(FMaster, F_GETFL) | O_NONBLOCK);
    fcntl(FMaster, F_SETFD, FD_CLOEXEC);
}

TPseudoTerminal::~TPseudoTerminal()
{
    HangUp();
    if (FHeldSlave >= 0)
        ::close(FHeldSlave);
    if (!FLinkPath.isEmpty())
        QFile::remove(FLinkPath);
}

bool TPseudoTerminal::SlaveOpen() const
{
    if (FMaster < 0)
        return false;
    pollfd descriptor { FMaster, POLLOUT, 0 };
    return ::poll(&descriptor, 1, 0) >= 0 && !(descriptor.revents & (POLLHUP | POLLERR | POLLNVAL));
}

void TPseudoTerminal::Write(const QByteArray& bytes)
{
    if (!SlaveOpen())
        return;
    // A short or refused write loses bytes, like an overrun serial line.
    [[maybe_unused]] const ssize_t written = ::write(FMaster, bytes.constData(), bytes.size());
}

QByteArray TPseudoTerminal::ReadAvailable()
{
    QByteArray bytes;
    if (FMaster < 0)
        return bytes;
    char buffer[512];
    ssize_t count = 0;
    while ((count = ::read(FMaster, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, count);
    return bytes;
}

void TPseudoTerminal::HangUp()
{
    if (FMaster < 0)
        return;
    // The slave side stays held, so the hung-up line keeps its number and
    // refuses to open again: a terminal made meanwhile (another test's
    // instrument) cannot take over its path.
    if (FHeldSlave < 0)
        FHeldSlave = ::open(FSlavePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ::close(FMaster);
    FMaster = -1;
}

bool TPseudoTerminal::MakeLink(const QString& linkPath)
{
    const QFileInfo existing(linkPath);
    if (existing.isSymLink())
        QFile::remove(linkPath);
    if (!QFile::link(FSlavePath, linkPath))
        return false;
    FLinkPath = linkPath;
    return true;
}
