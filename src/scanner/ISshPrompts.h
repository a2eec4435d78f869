#pragma once

#include <QString>
#include <optional>

// What the SSH link must ask the user: whether to trust a radio's host key
// met for the first time, and the passphrase of a private key file. Called on
// the owner's (user-interface) thread; the link waits for the answer.
class ISshPrompts
{
public:
    virtual ~ISshPrompts() = default;
    // host: "address:port"; fingerprint: "SHA256:…".
    virtual bool TrustNewHostKey(const QString& host, const QString& fingerprint) = 0;
    // Empty when the user gave none. retry: the passphrase given before did not open the key.
    virtual std::optional<QString> KeyPassphrase(const QString& keyFile, bool retry) = 0;
};
