#pragma once

#include "core/MsgDlgTypes.h"

#include <QString>

// The last message the scanner controller reported. mtError marks failures,
// mtCustom progress notes (the owner logs those instead of showing them).
struct TError
{
    bool ShowError = false;
    TMsgDlgType ErrorType = mtWarning;
    QString ErrorString;
};
