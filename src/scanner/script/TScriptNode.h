#pragma once

// Where a piece of compiled code came from: its source position and its
// number within the routine it belongs to (the position run-time errors
// report).
struct TScriptNode
{
    int Line = 0;
    int Column = 0;
    int CodeIndex = 0;
};
