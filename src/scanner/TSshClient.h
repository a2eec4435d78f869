#pragma once

#include "TConsoleLink.h"

#include <functional>
#include <optional>

struct ssh_session_struct;
struct ssh_channel_struct;
struct ssh_key_struct;

// The console over SSH (libssh): an interactive shell with a pseudo-terminal
// of the size the Telnet log-in asks for. The server's host key is checked
// against the known-hosts file the owner names; a key met for the first time
// is trusted only when the owner's question says so, a changed key never.
// Log-in with the password, or with a private key file when one is set. The
// user's own SSH configuration and keys are never read.
class TSshClient final : public TConsoleLink
{
public:
    // Asked on the link's thread; the owner hands them on to the user.
    using TTrustQuestion = std::function<bool(const QString& host, const QString& fingerprint)>;
    using TPassphraseQuestion = std::function<std::optional<QString>(const QString& keyFile, bool retry)>;

    TSshClient();
    ~TSshClient() override;

    void SetKnownHostsFile(const QString& path);
    // Empty: log in with the password.
    void SetKeyFile(const QString& path);
    void SetQuestions(TTrustQuestion trust, TPassphraseQuestion passphrase);

    bool Open(const QString& user, const QString& password) override;
    void Close() override;
    bool IsConnected() const override;

    static QString Fingerprint(ssh_key_struct* key);

protected:
    bool ReadSome(int waitMs) override;
    void SendBytes(const QByteArray& bytes) override;

private:
    bool Fail(int error, const QString& format = QString(), const QVariantList& arguments = {});
    bool Refuse(TLinkRefusal refusal, int error, const QString& format, const QVariantList& arguments);
    bool VerifyHostKey();
    QStringList KnownFingerprints() const;
    bool Authenticate(const QString& password);
    bool AuthenticateWithKey();
    bool OpenShell();

    QString FKnownHostsFile;
    QString FKeyFile;
    TTrustQuestion FTrust;
    TPassphraseQuestion FPassphrase;
    ssh_session_struct* FSession = nullptr;
    ssh_channel_struct* FChannel = nullptr;
};
