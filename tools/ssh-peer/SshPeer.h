#pragma once

#include <QProcess>
#include <QString>

// A real OpenSSH server (sshd of the openssh-server package) on 127.0.0.1 and
// a free port, as the peer of the radio's SSH link. Every session runs the
// forced command (the RouterOS simulator on standard input and output).
//
// The log-in account exists only for this server: sshd runs as root in a
// mount namespace of its own (unshare), where the machine's /etc/passwd and
// /etc/shadow are replaced by copies with the account added. The machine's
// accounts, /etc/ssh, ~/.ssh and SSH service are never touched or used: the
// configuration, the host key and the authorised key live in the test's
// folder.
class SshPeer
{
public:
    struct TOptions
    {
        QString Account;       // the SSH user name, "+" options included
        QString Password;
        QString ForcedCommand; // a shell command line
    };

    explicit SshPeer(const QString& folder);
    ~SshPeer();
    SshPeer(const SshPeer&) = delete;
    SshPeer& operator=(const SshPeer&) = delete;

    // Empty when the server listens; otherwise why it cannot run here (the test skips).
    QString Start(const TOptions& options);
    void Stop();

    int Port() const { return FPort; }
    // An unencrypted private key whose public half the account authorises,
    // and one encrypted with passphrase.
    QString ClientKeyFile() const;
    QString EncryptedClientKeyFile(QString* passphrase) const;
    // "SHA256:…" of the host key now in use.
    QString HostKeyFingerprint() const;
    // A new host key; the server restarts with it. Empty on success.
    QString ReplaceHostKey();

private:
    QString GenerateKey(const QString& name, const QString& passphrase) const;
    QString Launch();
    QString Run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr) const;
    QString Path(const QString& name) const;

    QString FFolder;
    TOptions FOptions;
    int FPort = 0;
    QProcess FServer;
};
