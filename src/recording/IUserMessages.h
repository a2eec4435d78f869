#pragma once

#include "core/MsgDlgTypes.h"
#include "scanner/ISshPrompts.h"

#include <QString>

// Where the supervision logic sends the messages that the user must see, and
// the questions of the radio's SSH link: the main window shows them in modal
// boxes, tests record them. Without an answer an unknown host key is refused
// and no passphrase is given.
class IUserMessages : public ISshPrompts
{
public:
    // A box of that kind with an OK button.
    virtual void ShowMessage(TMsgDlgType type, const QString& text) = 0;

    bool TrustNewHostKey(const QString&, const QString&) override { return false; }
    std::optional<QString> KeyPassphrase(const QString&, bool) override { return std::nullopt; }
};
