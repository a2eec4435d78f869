#pragma once

#include "ScriptValue.h"
#include "TScriptRoutine.h"

#include <memory>
#include <vector>

// A compiled script: its routines (the main block is routine 0), the
// starting values of its global variables and the slots of the variables
// the program binds before each run.
struct TScriptProgram
{
    std::vector<std::unique_ptr<TScriptRoutine>> Routines;
    std::vector<TScriptValue> GlobalInit;
    std::vector<int> HostSlots;
};
