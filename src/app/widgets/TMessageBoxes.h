#pragma once

#include "app/IUserMessages.h"

// The supervision's messages as the program's modal message boxes.
class TMessageBoxes final : public IUserMessages
{
public:
    void ShowMessage(TMsgDlgType type, const QString& text) override;
};
