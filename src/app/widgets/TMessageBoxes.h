#pragma once

#include "recording/IUserMessages.h"

#include <QHash>

// The supervision's messages and questions as the program's modal boxes. A key
// file's passphrase is kept in memory for the rest of the program's run, so it
// is asked once.
class TMessageBoxes final : public IUserMessages
{
public:
    void ShowMessage(TMsgDlgType type, const QString& text) override;
    bool TrustNewHostKey(const QString& host, const QString& fingerprint) override;
    std::optional<QString> KeyPassphrase(const QString& keyFile, bool retry) override;

private:
    QHash<QString, QString> FPassphrases;
};
