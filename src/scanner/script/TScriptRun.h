#pragma once

#include "ScriptValue.h"
#include "TScriptNode.h"
#include "TScriptRuntimeError.h"

#include <QString>
#include <QVariantList>
#include <cstdint>
#include <vector>

// The storage of the routine that runs: its local slots (value parameters,
// locals and Result) and the variables its var parameters stand for.
struct TScriptFrame
{
    TScriptValue* Slots = nullptr;
    TScriptValue** Refs = nullptr;
    int RoutineNumber = 0;
};

// The state of one run of a compiled script: globals, the current frame,
// the call depth and the step budget that bounds the run.
class TScriptRun
{
public:
    // Longest text and list a script may build: a runaway script fails
    // before it exhausts the memory.
    static constexpr qint64 kMaxTextLength = 16 * 1024 * 1024;
    static constexpr qint64 kMaxListCount = 1024 * 1024;
    // Deepest nesting of routine calls, and the most of the thread's stack
    // a run may use (the interpreter recurses on it).
    static constexpr int kMaxCallDepth = 200;
    static constexpr qint64 kMaxStackUse = 1024 * 1024;

    TScriptRun(std::vector<TScriptValue>& globals, qint64 stepBudget);

    TScriptValue& Global(int slot) { return FGlobals[static_cast<size_t>(slot)]; }
    TScriptValue& Local(int slot) { return Frame.Slots[slot]; }
    TScriptValue& RefArg(int index) { return *Frame.Refs[index]; }

    // One step of the budget; a spent budget ends the run with a fatal error.
    void Step(const TScriptNode& at)
    {
        if (--FStepsLeft < 0)
            FailBudget(at);
    }
    // Work on long texts costs steps in proportion to their length, so a
    // loop that grows a text cannot outlast the budget by much.
    void Charge(const TScriptNode& at, qint64 length);
    // Fails when a text would grow beyond kMaxTextLength.
    void CheckLength(const TScriptNode& at, qint64 length) const;

    // Fails when one more routine call would nest too deep.
    void CheckCallDepth(const TScriptNode& at) const;

    [[noreturn]] void Fail(const TScriptNode& at, const QString& format, const QVariantList& arguments = {}) const;

    TScriptFrame Frame;
    int Depth = 0;
    // The errors being handled by except parts, innermost last (a bare raise
    // raises the last one again).
    std::vector<TScriptRuntimeError> Handling;

private:
    [[noreturn]] void FailBudget(const TScriptNode& at);

    std::uintptr_t FStackBase;
    std::vector<TScriptValue>& FGlobals;
    qint64 FBudget;
    qint64 FStepsLeft;
};
