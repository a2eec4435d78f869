#pragma once

#include "core/widgets/MessageDialogs.h"

#include <QString>

// Where the supervision logic sends the messages that the user must see: the
// main window shows them in modal boxes, tests record them.
class IUserMessages
{
public:
    virtual ~IUserMessages() = default;
    // A box of that kind with an OK button.
    virtual void ShowMessage(TMsgDlgType type, const QString& text) = 0;
};
