/*
 * Implements the run's limits: call depth and stack use measured from the frame where the run was
 * constructed, a step budget that long texts also draw on, and a cap on text length. Every failure
 * throws a TScriptRuntimeError carrying the source position and the current frame's routine
 * number; only a spent budget marks it fatal.
 */
#include "TScriptRun.h"

#include "TScriptRuntimeError.h"


namespace {
// A text of 640 characters costs 10 steps; one shorter than 64 characters costs nothing.
constexpr qint64 kCharactersPerStep = 64;

// Where the calling routine's frame lies on the thread's stack. The address of
// a local would not do: AddressSanitizer may keep locals on a stack of its own.
std::uintptr_t StackPosition()
{
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}
} // namespace

TScriptRun::TScriptRun(std::vector<TScriptValue>& globals, qint64 stepBudget)
    : FGlobals(globals), FBudget(stepBudget), FStepsLeft(stepBudget)
{
    FStackBase = StackPosition();
}

void TScriptRun::CheckCallDepth(const TScriptNode& at) const
{
    const std::uintptr_t here = StackPosition();
    // The absolute difference makes the check hold whether the stack grows down or up.
    const std::uintptr_t used = here > FStackBase ? here - FStackBase : FStackBase - here;
    if (Depth >= kMaxCallDepth || used > static_cast<std::uintptr_t>(kMaxStackUse))
        Fail(at, "Příliš hluboké vnoření volání (více než %d)", {Depth});
}

void TScriptRun::Charge(const TScriptNode& at, qint64 length)
{
    FStepsLeft -= length / kCharactersPerStep;
    if (FStepsLeft < 0)
        FailBudget(at);
}

void TScriptRun::CheckLength(const TScriptNode& at, qint64 length) const
{
    if (length > kMaxTextLength)
        Fail(at, "Řetězec je příliš dlouhý (%d znaků)", {length});
}

void TScriptRun::Fail(const TScriptNode& at, const QString& format, const QVariantList& arguments) const
{
    throw TScriptRuntimeError{TScriptMessage{at.Line, at.Column, format, arguments}, Frame.RoutineNumber,
                              at.CodeIndex, false};
}

void TScriptRun::FailBudget(const TScriptNode& at)
{
    // Zeroed so that any later Step call fails again instead of going on from a deep negative
    // count.
    FStepsLeft = 0;
    throw TScriptRuntimeError{
        TScriptMessage{at.Line, at.Column, "Skript překročil povolený počet kroků (%d) a byl zastaven", {FBudget}},
        Frame.RoutineNumber, at.CodeIndex, true};
}
