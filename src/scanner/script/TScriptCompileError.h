#pragma once

#include "TScriptMessage.h"

// Thrown inside the compiler at the first error; it becomes the compiler message.
struct TScriptCompileError
{
    TScriptMessage Message;
};
