/*
 * Carries the console over an SSH shell channel with libssh. Open builds a session that reads only
 * the profile's settings, connects, then runs VerifyHostKey, Authenticate and OpenShell in that
 * order. Each of those steps, and the connect itself, reports failure through Fail, which records
 * the error and frees the session, so a false Open leaves the client closed. After Open succeeds
 * the session is non-blocking: ReadSome waits on the session's socket and feeds chunks to
 * Received, while SendBytes switches to blocking for the length of one write. FSession and
 * FChannel are the state shared by all steps, and Close frees both and can be called again when
 * they are already null.
 */
#include "TSshClient.h"

#include <libssh/libssh.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <poll.h>

namespace {

// Columns and rows asked for the pseudo-terminal, 300 by 300 characters.
constexpr int kTerminalSize = 300;
// How many times the passphrase question may be asked for an encrypted key before the key counts
// as unopenable.
constexpr int kPassphraseAttempts = 3;
// Size of the stack buffer ReadSome reads into, so one call hands at most this many bytes to
// Received.
constexpr int kChannelReadChunk = 64 * 1024;
// Offered in both directions; a server that supports none of these ciphers fails the key exchange
// inside ssh_connect.
const char* const kCiphers = "aes128-gcm@openssh.com,aes256-gcm@openssh.com,chacha20-poly1305@openssh.com,"
                             "aes128-ctr,aes256-ctr";

QString SessionError(ssh_session session)
{
    return QString::fromUtf8(ssh_get_error(session));
}

// Format that passes the libssh error message through as the whole text.
const QString kEngineText = QStringLiteral("%s");

} // namespace

TSshClient::TSshClient() = default;

TSshClient::~TSshClient()
{
    Close();
}

void TSshClient::SetKnownHostsFile(const QString& path)
{
    FKnownHostsFile = path;
}

void TSshClient::SetKeyFile(const QString& path)
{
    FKeyFile = path;
}

void TSshClient::SetQuestions(TTrustQuestion trust, TPassphraseQuestion passphrase)
{
    FTrust = std::move(trust);
    FPassphrase = std::move(passphrase);
}

// Gives the key's SHA-256 fingerprint in libssh's text form, or an empty string for a null key or
// a failed hash; the hash buffer and the text are both released before returning.
QString TSshClient::Fingerprint(ssh_key_struct* key)
{
    unsigned char* hash = nullptr;
    size_t length = 0;
    if (!key || ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length) != SSH_OK)
        return QString();
    char* text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length);
    ssh_clean_pubkey_hash(&hash);
    const QString fingerprint = QString::fromLatin1(text);
    ssh_string_free_char(text);
    return fingerprint;
}

// Lets every step end with return Fail(...): the error is recorded first, the session is freed
// after, and the result is always false.
bool TSshClient::Fail(int error, const QString& format, const QVariantList& arguments)
{
    SetError(error, format, arguments);
    Close();
    return false;
}

// Fail runs first, so the connection is already closed when the refusal kind is recorded for the
// owner.
bool TSshClient::Refuse(TLinkRefusal refusal, int error, const QString& format, const QVariantList& arguments)
{
    Fail(error, format, arguments);
    SetRefusal(refusal);
    return false;
}

bool TSshClient::Open(const QString& user, const QString& password)
{
    // A repeated Open drops any earlier session before building a new one.
    Close();
    SetError(0);
    FSession = ssh_new();
    if (!FSession)
        return Fail(ENOMEM);
    const QByteArray host = FHost.trimmed().toUtf8();
    const QByteArray knownHosts = FKnownHostsFile.toUtf8();
    const QByteArray userName = user.toUtf8();
    // An empty or non-numeric port gives 0, and then no port is set, so libssh keeps its default.
    const unsigned int port = FPort.trimmed().toUInt();
    // FTimeout is in milliseconds and libssh wants microseconds, so 5000 becomes 5000000.
    const long timeoutUsec = static_cast<long>(FTimeout) * 1000;
    const int no = 0;
    // Only what the profile says counts: no ~/.ssh/config, /etc/ssh/ssh_config
    // or system-wide known hosts.
    ssh_options_set(FSession, SSH_OPTIONS_PROCESS_CONFIG, &no);
    ssh_options_set(FSession, SSH_OPTIONS_HOST, host.constData());
    if (port > 0)
        ssh_options_set(FSession, SSH_OPTIONS_PORT, &port);
    ssh_options_set(FSession, SSH_OPTIONS_USER, userName.constData());
    ssh_options_set(FSession, SSH_OPTIONS_TIMEOUT_USEC, &timeoutUsec);
    // AES-GCM first: with the processor's AES instructions it costs the least per screen.
    ssh_options_set(FSession, SSH_OPTIONS_CIPHERS_C_S, kCiphers);
    ssh_options_set(FSession, SSH_OPTIONS_CIPHERS_S_C, kCiphers);
    ssh_options_set(FSession, SSH_OPTIONS_KNOWNHOSTS, knownHosts.constData());
    // Both lists name the profile's file, so a key is judged against it alone and stored only
    // there.
    ssh_options_set(FSession, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, knownHosts.constData());
    // Where libssh would look for keys and files of its own: not ~/.ssh.
    const QByteArray ownFolder = QFileInfo(FKnownHostsFile).absolutePath().toUtf8();
    ssh_options_set(FSession, SSH_OPTIONS_SSH_DIR, ownFolder.constData());
    if (ssh_connect(FSession) != SSH_OK)
        return Fail(ECONNREFUSED, kEngineText, { SessionError(FSession) });
    // The socket is handed to the link base before any check, so the Close inside a failing step
    // clears it again.
    SetSocket(ssh_get_fd(FSession));
    if (!VerifyHostKey() || !Authenticate(password) || !OpenShell())
        return false;
    // Only after the handshake, the log-in and the shell request, which all run blocking, do reads
    // become non-blocking for ReadSome.
    ssh_set_blocking(FSession, 0);
    return true;
}

bool TSshClient::VerifyHostKey()
{
    ssh_key serverKey = nullptr;
    if (ssh_get_server_publickey(FSession, &serverKey) != SSH_OK)
        return Fail(ECONNABORTED, kEngineText, { SessionError(FSession) });
    // The fingerprint is taken before the key is freed so every branch can quote it; target is
    // host:port as typed and is used only in messages and the trust question.
    const QString fingerprint = Fingerprint(serverKey);
    ssh_key_free(serverKey);
    const QString target = FHost.trimmed() + QLatin1Char(':') + FPort.trimmed();

    switch (ssh_session_is_known_server(FSession)) {
    case SSH_KNOWN_HOSTS_OK:
        return true;
    // A stored key that differs, or one of another type, is refused without asking; the message
    // lists every fingerprint stored for the host, or, when none can be read back, says only that
    // the key type differs.
    case SSH_KNOWN_HOSTS_CHANGED:
    case SSH_KNOWN_HOSTS_OTHER: {
        const QString known = KnownFingerprints().join(QStringLiteral(", "));
        if (known.isEmpty())
            return Refuse(TLinkRefusal::HostKeyChanged, ECONNABORTED,
                QStringLiteral("Radiostanice %s poslala klíč SSH jiného typu, než jaký je znám (nyní %s). "
                               "Spojení bylo odmítnuto."),
                { target, fingerprint });
        return Refuse(TLinkRefusal::HostKeyChanged, ECONNABORTED,
            QStringLiteral("Klíč SSH radiostanice %s se změnil: známý %s, nyní %s. Spojení bylo odmítnuto."),
            { target, known, fingerprint });
    }
    // A first meeting: with no trust callback, or when it answers false, the key is declined; an
    // accepted key is appended to the known-hosts file before the log-in goes on.
    case SSH_KNOWN_HOSTS_UNKNOWN:
    case SSH_KNOWN_HOSTS_NOT_FOUND:
        if (!FTrust || !FTrust(target, fingerprint))
            return Refuse(TLinkRefusal::HostKeyDeclined, ECONNABORTED,
                QStringLiteral("Klíč SSH radiostanice %s (%s) nebyl přijat."), { target, fingerprint });
        if (ssh_session_update_known_hosts(FSession) != SSH_OK)
            return Fail(EIO, QStringLiteral("Klíč SSH nelze uložit: %s"), { SessionError(FSession) });
        return true;
    // A libssh file error leaves the switch for the generic failure below, as does any value not
    // listed.
    case SSH_KNOWN_HOSTS_ERROR:
        break;
    }
    return Fail(EIO, kEngineText, { SessionError(FSession) });
}

// The fingerprints the known-hosts file holds for this radio (libssh names
// no entry for a changed key).
QStringList TSshClient::KnownFingerprints() const
{
    const QString host = FHost.trimmed();
    const QString port = FPort.trimmed();
    const QByteArray name = (port.isEmpty() || port == QLatin1String("22") ? host
                                                                              : QStringLiteral("[%1]:%2").arg(host, port))
                                .toUtf8();
    QFile file(FKnownHostsFile);
    QStringList fingerprints;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fingerprints;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        ssh_knownhosts_entry* entry = nullptr;
        if (!line.isEmpty() && ssh_known_hosts_parse_line(name.constData(), line.constData(), &entry) == SSH_OK
            && entry)
            fingerprints.append(Fingerprint(entry->publickey));
        // Freed on every line, whether or not parsing produced an entry.
        ssh_knownhosts_entry_free(entry);
    }
    return fingerprints;
}

bool TSshClient::Authenticate(const QString& password)
{
    // A set key file replaces password log-in entirely, and the password is then not sent.
    if (!FKeyFile.isEmpty())
        return AuthenticateWithKey();
    const QByteArray secret = password.toUtf8();
    if (ssh_userauth_password(FSession, nullptr, secret.constData()) == SSH_AUTH_SUCCESS)
        return true;
    return Fail(EACCES, QStringLiteral("Radiostanice odmítla přihlášení: %s"), { SessionError(FSession) });
}

bool TSshClient::AuthenticateWithKey()
{
    const QByteArray path = FKeyFile.toUtf8();
    if (!QFileInfo(FKeyFile).isReadable())
        return Fail(ENOENT, QStringLiteral("Soubor klíče SSH \"%s\" nelze přečíst."), { FKeyFile });
    ssh_key key = nullptr;
    // An unencrypted key opens without asking; an encrypted one asks for its passphrase.
    int imported = ssh_pki_import_privkey_file(path.constData(), nullptr, nullptr, nullptr, &key);
    // Runs only while the key is still closed and a passphrase callback exists, for at most three
    // asks; retry is false only on the first ask. Example: wrong twice, right the third time opens
    // the key at attempt 2. A null answer means the user cancelled and ends Open with a refusal.
    for (int attempt = 0; imported != SSH_OK && attempt < kPassphraseAttempts && FPassphrase; ++attempt) {
        const std::optional<QString> passphrase = FPassphrase(FKeyFile, attempt > 0);
        if (!passphrase)
            return Refuse(TLinkRefusal::PassphraseCancelled, EACCES,
                QStringLiteral("Heslo ke klíči SSH \"%s\" nebylo zadáno."), { FKeyFile });
        const QByteArray secret = passphrase->toUtf8();
        imported = ssh_pki_import_privkey_file(path.constData(), secret.constData(), nullptr, nullptr, &key);
    }
    // Also reached for an encrypted key when no passphrase callback is set, or after three wrong
    // answers.
    if (imported != SSH_OK)
        return Fail(EACCES, QStringLiteral("Soubor klíče SSH \"%s\" nelze otevřít."), { FKeyFile });
    const int result = ssh_userauth_publickey(FSession, nullptr, key);
    // The key is freed whether or not the server accepted it.
    ssh_key_free(key);
    if (result == SSH_AUTH_SUCCESS)
        return true;
    return Fail(EACCES, QStringLiteral("Radiostanice odmítla přihlášení: %s"), { SessionError(FSession) });
}

bool TSshClient::OpenShell()
{
    FChannel = ssh_channel_new(FSession);
    // Channel, session, pseudo-terminal of type dumb, then shell: each request needs the one
    // before, and the first that fails ends Open with the session's error.
    if (!FChannel || ssh_channel_open_session(FChannel) != SSH_OK
        || ssh_channel_request_pty_size(FChannel, "dumb", kTerminalSize, kTerminalSize) != SSH_OK
        || ssh_channel_request_shell(FChannel) != SSH_OK)
        return Fail(ECONNABORTED, kEngineText, { SessionError(FSession) });
    return true;
}

void TSshClient::Close()
{
    // The session closes its socket itself.
    SetSocket(-1);
    // The channel goes before the session, because a libssh channel belongs to its session.
    if (FChannel) {
        ssh_channel_free(FChannel);
        FChannel = nullptr;
    }
    if (FSession) {
        ssh_disconnect(FSession);
        ssh_free(FSession);
        FSession = nullptr;
    }
    ResetStream();
}

bool TSshClient::IsConnected() const
{
    // Connected means a channel exists and no read has seen the peer close it.
    return FChannel && !PeerClosed();
}

bool TSshClient::ReadSome(int waitMs)
{
    char buffer[kChannelReadChunk];
    // libssh may hold channel data it read with a protocol message; ask it first.
    for (int pass = 0; pass < 2; ++pass) {
        // True only when bytes reached Received. Pass 0 reads what libssh already buffered, then
        // polls the socket for up to waitMs; pass 1 reads once more after the wake-up. If that
        // read finds nothing, for instance when the socket carried only a protocol message, false
        // comes back without a second wait.
        const int received = ssh_channel_read_nonblocking(FChannel, buffer, sizeof buffer, 0);
        if (received > 0) {
            Received(buffer, received);
            return true;
        }
        // An engine error, end of file or a closed channel each mark the peer closed.
        if (received == SSH_ERROR || ssh_channel_is_eof(FChannel) || ssh_channel_is_closed(FChannel)) {
            SetPeerClosed();
            return false;
        }
        if (pass > 0)
            return false;
        pollfd waiting { ssh_get_fd(FSession), POLLIN, 0 };
        int ready = ::poll(&waiting, 1, waitMs);
        // A wait cut short by a signal starts again with the full waitMs.
        while (ready < 0 && errno == EINTR)
            ready = ::poll(&waiting, 1, waitMs);
        if (ready < 0) {
            SetError(errno);
            return false;
        }
        if (ready == 0)
            return false;
        // A hang-up or socket error on the descriptor also ends the link.
        if (waiting.revents & (POLLHUP | POLLERR)) {
            SetPeerClosed();
            return false;
        }
    }
    return false;
}

void TSshClient::SendBytes(const QByteArray& bytes)
{
    // The channel is non-blocking for reads; a write waits until libssh took it all.
    ssh_set_blocking(FSession, 1);
    const int written = ssh_channel_write(FChannel, bytes.constData(), static_cast<uint32_t>(bytes.size()));
    ssh_set_blocking(FSession, 0);
    // A failed write is recorded as EPIPE with the libssh message; the client is not closed here.
    if (written == SSH_ERROR)
        SetError(EPIPE, kEngineText, { SessionError(FSession) });
}
