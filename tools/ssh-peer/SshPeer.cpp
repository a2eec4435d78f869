/*
 * Sets up and runs a private OpenSSH server for tests, entirely inside one folder. Start checks
 * for root and an executable sshd, generates a host key and two client keys, authorises both
 * client keys, and writes passwd and shadow copies with the test account appended. Launch then
 * writes sshd_config and starts sshd under unshare, with those copies bind-mounted over the system
 * files, and polls until the port accepts connections. Stop terminates the server, and
 * ReplaceHostKey stops it, regenerates the host key and launches it again.
 */
#include "SshPeer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QElapsedTimer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kSshd = QStringLiteral("/usr/sbin/sshd");
const QString kKeyPassphrase = QStringLiteral("klíč 2026");
constexpr int kStartTimeoutMs = 10000;

// Binds port 0 to let the kernel pick a free port, reads it back and releases it; returns 0 when
// socket, bind or getsockname fails.
int FreeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

// Readiness is tested by a plain connect: a refused connection means sshd does not listen yet.
bool Listens(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool connected = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return connected;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Returns false when the file cannot be opened or when fewer bytes are written than given.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // An unreadable file yields an empty array, so a passwd or shadow copy built from it then
    // holds only the test account.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

SshPeer::SshPeer(const QString& folder)
    : FFolder(folder)
{
    QDir().mkpath(FFolder);
}

SshPeer::~SshPeer()
{
    Stop();
}

QString SshPeer::Path(const QString& name) const
{
    return QDir(FFolder).filePath(name);
}

QString SshPeer::Run(const QString& program, const QStringList& arguments, QByteArray* output) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Output is merged, so a failure message carries both streams. A program that runs past 30 s,
    // crashes or exits non-zero counts as failed, and output is then left untouched.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAll());
    if (output)
        *output = process.readAll();
    return QString();
}

QString SshPeer::GenerateKey(const QString& name, const QString& passphrase) const
{
    // Both halves are removed first, so ssh-keygen, run quietly with no terminal, does not stop to
    // ask whether to overwrite.
    QFile::remove(Path(name));
    QFile::remove(Path(name + ".pub"));
    // -N sets the passphrase; an empty one leaves the private key unencrypted.
    return Run("ssh-keygen", { "-q", "-t", "ed25519", "-N", passphrase, "-C", "skarvo-test", "-f", Path(name) });
}

QString SshPeer::Start(const TOptions& options)
{
    // Both sshd and unshare --mount need root here.
    if (::geteuid() != 0)
        return QStringLiteral("the SSH server tests run sshd as root in a mount namespace of their own");
    if (!QFileInfo(kSshd).isExecutable())
        return QStringLiteral("no %1 (Debian package openssh-server)").arg(kSshd);
    FOptions = options;
    for (const auto& [name, passphrase] : { std::pair { "host_ed25519", QString() },
                                            std::pair { "client_ed25519", QString() },
                                            std::pair { "client_encrypted", kKeyPassphrase } }) {
        if (QString error = GenerateKey(name, passphrase); !error.isEmpty())
            return error;
    }
    // The authorised keys file is the two public halves joined; each .pub written by ssh-keygen
    // ends in a newline, so each key stays on a line of its own.
    WriteFile(Path("authorized_keys"), ReadFile(Path("client_ed25519.pub")) + ReadFile(Path("client_encrypted.pub")));

    QByteArray hash;
    // openssl passwd -6 prints a SHA-512 crypt hash with a fixed salt, so the same password gives
    // the same shadow entry on every run. The trailing newline is trimmed before use.
    if (QString error = Run("openssl", { "passwd", "-6", "-salt", "skarvotest", options.Password }, &hash);
        !error.isEmpty())
        return error;
    const QByteArray account = options.Account.toUtf8();
    // The account gets uid and gid 0 and the test folder as its home, so inside the namespace it
    // logs in as root.
    WriteFile(Path("passwd"), ReadFile("/etc/passwd") + account + ":x:0:0:Skarvo test:" + FFolder.toUtf8()
                                  + ":/bin/sh\n");
    WriteFile(Path("shadow"), ReadFile("/etc/shadow") + account + ":" + hash.trimmed() + ":19000:0:99999:7:::\n");
    // Only the owner may read or write the copy, as with the system shadow file.
    QFile::setPermissions(Path("shadow"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return Launch();
}

// A restart keeps the port: the known host is the same address.
QString SshPeer::Launch()
{
    // FPort is still 0 here only before the first launch, or when no free port was found.
    if (FPort == 0)
        FPort = FreeLoopbackPort();
    // UsePAM no makes sshd check the password against the bind-mounted shadow itself. AllowUsers
    // admits only the test account, and ForceCommand makes every session run the given command
    // whatever the client requests.
    const QByteArray config = "ListenAddress 127.0.0.1:" + QByteArray::number(FPort) + "\n"
        "HostKey " + Path("host_ed25519").toUtf8() + "\n"
        "PidFile none\n"
        "UsePAM no\n"
        "PermitRootLogin yes\n"
        "PasswordAuthentication yes\n"
        "KbdInteractiveAuthentication no\n"
        "PubkeyAuthentication yes\n"
        "AuthorizedKeysFile " + Path("authorized_keys").toUtf8() + "\n"
        "StrictModes no\n"
        "KexAlgorithms curve25519-sha256,curve25519-sha256@libssh.org\n"
        "PrintMotd no\n"
        "PrintLastLog no\n"
        "AllowUsers " + FOptions.Account.toUtf8() + "\n"
        "ForceCommand " + FOptions.ForcedCommand.toUtf8() + "\n";
    WriteFile(Path("sshd_config"), config);
    // The namespace's own /run holds sshd's privilege-separation folder.
    const QString script = QStringLiteral(
        "mount --bind \"$1\" /etc/passwd && mount --bind \"$2\" /etc/shadow"
        " && mount -t tmpfs -o mode=0755 skarvo-test-run /run && mkdir -m 0755 /run/sshd"
        " && exec %1 -D -e -f \"$3\"").arg(kSshd);
    FServer.setProcessChannelMode(QProcess::MergedChannels);
    // The log is appended, so a restart after ReplaceHostKey keeps the earlier server's lines.
    FServer.setStandardOutputFile(Path("sshd.log"), QIODevice::Append);
    // Private propagation keeps the bind mounts and the tmpfs on /run from spreading to the
    // machine's own mount namespace.
    FServer.start("unshare", { "--mount", "--propagation", "private", "/bin/sh", "-c", script, "sh", Path("passwd"),
                               Path("shadow"), Path("sshd_config") });
    QElapsedTimer timer;
    timer.start();
    // Polls every 20 ms. It gives up when sshd has exited or after 10 s, and returns the log as
    // the reason.
    while (!Listens(FPort)) {
        if (FServer.state() == QProcess::NotRunning || timer.elapsed() > kStartTimeoutMs) {
            Stop();
            return QStringLiteral("sshd did not start: ") + QString::fromLocal8Bit(ReadFile(Path("sshd.log")));
        }
        QThread::msleep(20);
    }
    return QString();
}

void SshPeer::Stop()
{
    if (FServer.state() == QProcess::NotRunning)
        return;
    FServer.terminate();
    // terminate sends SIGTERM; if sshd has not ended within 5 s, SIGKILL follows.
    if (!FServer.waitForFinished(5000)) {
        FServer.kill();
        FServer.waitForFinished(5000);
    }
}

QString SshPeer::ClientKeyFile() const
{
    return Path("client_ed25519");
}

// passphrase must point to a string, since it is written without a check.
QString SshPeer::EncryptedClientKeyFile(QString* passphrase) const
{
    *passphrase = kKeyPassphrase;
    return Path("client_encrypted");
}

QString SshPeer::HostKeyFingerprint() const
{
    QByteArray output;
    // Any failure of ssh-keygen yields an empty fingerprint.
    if (!Run("ssh-keygen", { "-l", "-E", "sha256", "-f", Path("host_ed25519.pub") }, &output).isEmpty())
        return QString();
    // "256 SHA256:… comment (ED25519)"
    return QString::fromLatin1(output).section(' ', 1, 1);
}

QString SshPeer::ReplaceHostKey()
{
    // The server is stopped first so the new key is the one loaded. Launch then reuses FPort, and
    // the log and options are kept.
    Stop();
    if (QString error = GenerateKey("host_ed25519", QString()); !error.isEmpty())
        return error;
    return Launch();
}
