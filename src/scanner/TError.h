#pragma once

#include "TLinkRefusal.h"
#include "core/MsgDlgTypes.h"

#include <QString>

// The last message the scanner controller reported. mtError marks failures,
// mtCustom progress notes (the owner logs those instead of showing them).
struct TError
{
    bool ShowError = false;
    TMsgDlgType ErrorType = mtWarning;
    QString ErrorString;
    // The message tells why the user's side refused the link.
    TLinkRefusal Refusal = TLinkRefusal::None;
};
