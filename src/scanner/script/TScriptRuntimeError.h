#pragma once

#include "TScriptMessage.h"

// Thrown by the interpreter. A script's try ... except catches every error
// except a fatal one (the step budget spent), which always ends the run.
struct TScriptRuntimeError
{
    TScriptMessage Message;
    int RoutineNumber = 0;
    int CodeIndex = 0;
    bool Fatal = false;
};
