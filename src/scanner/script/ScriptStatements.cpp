/*
 * Runs the statement nodes declared in ScriptStatements.h. Each Exec returns a TScriptFlow that
 * tells the enclosing statement how control leaves: Break and Exit rise through compound blocks to
 * the nearest loop or out of it, and loops treat Continue like Normal. Script errors travel as
 * TScriptRuntimeError exceptions. Try statements catch only the non-fatal ones, and the run's
 * Handling stack records the error an except part is handling so that a bare raise can throw it
 * again.
 */
#include "ScriptStatements.h"

#include "TScriptType.h"

TScriptFlow TCompoundStmt::Exec(TScriptRun& run) const
{
    // The first non-Normal flow ends the block, so a Continue skips the remaining statements and
    // reaches the enclosing loop.
    for (const TScriptStmtPtr& statement : FStatements) {
        const TScriptFlow flow = statement->Execute(run);
        if (flow != TScriptFlow::Normal)
            return flow;
    }
    return TScriptFlow::Normal;
}

TScriptFlow TAssignStmt::Exec(TScriptRun& run) const
{
    // The value is evaluated before the target's slot is looked up.
    TScriptValue value = FValue->Eval(run);
    *FTarget->Ref(run) = std::move(value);
    return TScriptFlow::Normal;
}

TScriptFlow TAppendStmt::Exec(TScriptRun& run) const
{
    std::vector<TScriptValue> tail;
    tail.reserve(FTail.size());
    qint64 added = 0;
    // Every part is evaluated and measured before the target is touched, so in S := S + S the old
    // S is appended once.
    for (const TScriptExprPtr& part : FTail) {
        tail.push_back(part->Eval(run));
        added += StringOf(tail.back()).size();
    }
    QString& text = std::get<QString>(*FTarget->Ref(run));
    // The finished length is checked and the added characters charged before anything is appended.
    run.CheckLength(*this, text.size() + added);
    run.Charge(*this, added);
    for (const TScriptValue& part : tail)
        text += StringOf(part);
    return TScriptFlow::Normal;
}

TScriptFlow TCharAssignStmt::Exec(TScriptRun& run) const
{
    const qint64 index = IntOf(FIndex->Eval(run));
    const qint64 value = IntOf(FValue->Eval(run));
    QString& text = std::get<QString>(*FTarget->Ref(run));
    // The index is 1-based: for a text of 3 characters only 1 to 3 pass. The value is a character
    // code cut to one UTF-16 unit.
    if (index < 1 || index > text.size())
        run.Fail(*this, "Index řetězce mimo rozsah (%d)", {index});
    text[index - 1] = QChar(static_cast<char16_t>(value));
    return TScriptFlow::Normal;
}

TScriptFlow TCallStmt::Exec(TScriptRun& run) const
{
    FCall->Eval(run);
    return TScriptFlow::Normal;
}

TScriptFlow TIfStmt::Exec(TScriptRun& run) const
{
    // Any non-zero value counts as true; a missing branch does nothing.
    if (IntOf(FCondition->Eval(run)) != 0)
        return FThen ? FThen->Execute(run) : TScriptFlow::Normal;
    return FElse ? FElse->Execute(run) : TScriptFlow::Normal;
}

TScriptFlow TCaseStmt::Exec(TScriptRun& run) const
{
    const qint64 selector = IntOf(FSelector->Eval(run));
    // Branches are tried in order and each range is inclusive, so with ranges (1, 3) and (5, 9)
    // selector 5 takes the second one; the first match wins.
    for (const TCaseBranch& branch : FBranches) {
        for (const auto& [low, high] : branch.Ranges) {
            if (selector >= low && selector <= high)
                return branch.Statement ? branch.Statement->Execute(run) : TScriptFlow::Normal;
        }
    }
    return FElse ? FElse->Execute(run) : TScriptFlow::Normal;
}

TScriptFlow TForStmt::Exec(TScriptRun& run) const
{
    // Both bounds are evaluated once, before the first turn. An empty range such as 3 to 1 upward
    // runs no turn and leaves the variable as it was.
    const qint64 from = IntOf(FFrom->Eval(run));
    const qint64 to = IntOf(FTo->Eval(run));
    if (FDown ? from < to : from > to)
        return TScriptFlow::Normal;
    TScriptValue* variable = FVariable->Ref(run);
    for (qint64 i = from;; FDown ? --i : ++i) {
        *variable = i;
        const TScriptFlow flow = FBody->Execute(run);
        if (flow == TScriptFlow::Break)
            break;
        if (flow == TScriptFlow::Exit)
            return flow;
        // Comparing i with to before stepping ends 1 to 3 right after the turn with 3, so i never
        // steps past to and a bound at the qint64 limit does not overflow.
        if (i == to)
            break;
    }
    return TScriptFlow::Normal;
}

TScriptFlow TWhileStmt::Exec(TScriptRun& run) const
{
    while (IntOf(FCondition->Eval(run)) != 0) {
        // Continue and Normal both go on to the next test of the condition.
        const TScriptFlow flow = FBody->Execute(run);
        if (flow == TScriptFlow::Break)
            break;
        if (flow == TScriptFlow::Exit)
            return flow;
    }
    return TScriptFlow::Normal;
}

TScriptFlow TRepeatStmt::Exec(TScriptRun& run) const
{
    do {
        // The body runs at least once; the loop ends when the condition is true.
        const TScriptFlow flow = FBody->Execute(run);
        if (flow == TScriptFlow::Break)
            break;
        if (flow == TScriptFlow::Exit)
            return flow;
    } while (IntOf(FCondition->Eval(run)) == 0);
    return TScriptFlow::Normal;
}

TScriptFlow TExitValueStmt::Exec(TScriptRun& run) const
{
    // The result is stored in the routine's result slot before Exit leaves its body.
    run.Local(FResultSlot) = FValue->Eval(run);
    return TScriptFlow::Exit;
}

namespace {

// Keeps the error an except part handles visible to a bare raise.
class THandlingGuard
{
public:
    // The error is pushed on entry to the except part and popped by the destructor, even when the
    // handler throws.
    THandlingGuard(TScriptRun& run, const TScriptRuntimeError& error) : FRun(run) { FRun.Handling.push_back(error); }
    ~THandlingGuard() { FRun.Handling.pop_back(); }
    THandlingGuard(const THandlingGuard&) = delete;
    THandlingGuard& operator=(const THandlingGuard&) = delete;

private:
    TScriptRun& FRun;
};

} // namespace

TScriptFlow TTryExceptStmt::Exec(TScriptRun& run) const
{
    try {
        return FBody->Execute(run);
    } catch (const TScriptRuntimeError& error) {
        // Fatal errors pass every handler. A Break or Exit from the body leaves unchanged.
        if (error.Fatal)
            throw;
        THandlingGuard guard(run, error);
        return FHandler->Execute(run);
    }
}

TScriptFlow TTryFinallyStmt::Exec(TScriptRun& run) const
{
    TScriptFlow flow = TScriptFlow::Normal;
    try {
        flow = FBody->Execute(run);
    } catch (const TScriptRuntimeError& error) {
        if (error.Fatal)
            throw;
        // On a non-fatal error the finally part runs, its flow is dropped and the same error is
        // thrown again. Fatal errors skip the finally part.
        FFinally->Execute(run);
        throw;
    }
    const TScriptFlow finalFlow = FFinally->Execute(run);
    // A non-Normal flow from the finally part wins: an Exit in the body followed by a Break in the
    // finally part gives Break.
    return finalFlow != TScriptFlow::Normal ? finalFlow : flow;
}

TScriptFlow TRaiseStmt::Exec(TScriptRun& run) const
{
    if (FMessage)
        run.Fail(*this, "%s", {StringOf(FMessage->Eval(run))});
    // A bare raise throws again the error of the innermost except part being handled.
    throw run.Handling.back();
}

TScriptFlow TIncDecStmt::Exec(TScriptRun& run) const
{
    // The arithmetic is done in quint64, where overflow wraps by definition, and the variable
    // type's Wrap brings the result back into its range.
    const quint64 amount = static_cast<quint64>(IntOf(FAmount->Eval(run)));
    TScriptValue* variable = FVariable->Ref(run);
    const quint64 value = static_cast<quint64>(IntOf(*variable));
    *variable = FVariable->Type->Wrap(static_cast<qint64>(FDecrement ? value - amount : value + amount));
    return TScriptFlow::Normal;
}
