/*
 * Declares the statement nodes a compiled script runs as; each node owns its child expressions and
 * statements through unique pointers. Every caller goes through TScriptStmt::Execute, which
 * charges one step to the run and then dispatches to the node's Exec. A loop body is executed once
 * per turn, so each turn costs a step as well. Exec returns a TScriptFlow that the parent either
 * passes on or consumes: loops stop on Break, go on after Continue and return Exit to their own
 * parent.
 */
#pragma once

// The statement nodes of a compiled script. Every statement executed costs
// one step of the run's budget, and so does every turn of a loop.

#include "ScriptExpressions.h"
#include "TScriptRun.h"

#include <memory>
#include <vector>

// How control leaves a statement; Normal goes on to the next one.
enum class TScriptFlow
{
    Normal,
    Break,
    // Compound blocks pass Continue up; loops take it as the start of the next turn.
    Continue,
    Exit
};

class TScriptStmt : public TScriptNode
{
public:
    virtual ~TScriptStmt() = default;
    // Exec is protected, so nodes run their children through here and each child pays its step
    // before it does any work.
    TScriptFlow Execute(TScriptRun& run) const
    {
        run.Step(*this);
        return Exec(run);
    }

protected:
    virtual TScriptFlow Exec(TScriptRun& run) const = 0;
};
using TScriptStmtPtr = std::unique_ptr<TScriptStmt>;

// Does nothing, but Execute still charges its step.
class TEmptyStmt : public TScriptStmt
{
protected:
    TScriptFlow Exec(TScriptRun&) const override { return TScriptFlow::Normal; }
};

class TCompoundStmt : public TScriptStmt
{
public:
    explicit TCompoundStmt(std::vector<TScriptStmtPtr> statements) : FStatements(std::move(statements)) {}

protected:
    TScriptFlow Exec(TScriptRun& run) const override;

private:
    std::vector<TScriptStmtPtr> FStatements;
};

class TAssignStmt : public TScriptStmt
{
public:
    // The target must answer IsVariable(), because Exec writes through its Ref.
    TAssignStmt(TScriptExprPtr target, TScriptExprPtr value) : FTarget(std::move(target)), FValue(std::move(value)) {}

protected:
    TScriptFlow Exec(TScriptRun& run) const override;

private:
    TScriptExprPtr FTarget, FValue;
};

// S := S + X + ..., done in place so that building a text piece by piece
// stays linear. The tail is evaluated before S changes.
class TAppendStmt : public TScriptStmt
{
public:
    // The target must hold a QString, since Exec takes it with std::get; the tail holds the parts
    // after S.
    TAppendStmt(TScriptExprPtr target, std::vector<TScriptExprPtr> tail) : FTarget(std::move(target)), FTail(std::move(tail)) {}

protected:
    TScriptFlow Exec(TScriptRun& run) const override;

private:
    TScriptExprPtr FTarget;
    std::vector<TScriptExprPtr> FTail;
};

// S[I] := C
class TCharAssignStmt : public TScriptStmt
{
public:
    // The target must hold a QString; the index and the value are both read as integers.
    TCharAssignStmt(TScriptExprPtr target, TScriptExprPtr index, TScriptExprPtr value)
        : FTarget(std::move(target)), FIndex(std::move(index)), FValue(std::move(value)) {}

protected:
    TScriptFlow Exec(TScriptRun& run) const override;

private:
    TScriptExprPtr FTarget, FIndex, FValue;
};

// A call whose result, if any, is dropped (also property stores).
class TCallStmt : public TScriptStmt
{
public:
    explicit TCallStmt(TScriptExprPtr call) : FCall(std::move(call)) {}

protected:
    TScriptFlow Exec(TScriptRun& run) const override;

private:
    TScriptExprPtr FCall;
};

class TIfStmt : public TScriptStmt
{
public:
    // Either part may be null, which makes that branch do nothing.
    TIfStmt(TScriptExprPtr condition, TScriptStmtPtr thenPart, TScriptStmtPtr elsePart)
        : FCondition(std::move(condition)), FThen(std::move(thenPart)), FElse(std::move(elsePart)) {}

protected:
    TScriptFlow Exec(TScriptRun& run) const override;

private:
    TScriptExprPtr FCondition;
    TScriptStmtPtr FThen, FElse;
};

struct TCaseBranch
{
    // Inclusive low and high selector values.
    std::vector<std::pair<qint64, qint64>> Ranges;
    // May be null: the branch then matches but does nothing.
    TScriptStmtPtr Statement;
};

class TCaseStmt : public TScriptStmt
{
public:
    TCaseStmt(TScriptExprPtr selector, std::vector<TCaseBranch> branches, TScriptStmtPtr elsePart)
        : FSelector(std::move(selector)), FBranches(std::move(branches)), FElse(std::move(elsePart)) {}

protected:
    TScriptFlow Exec(TScriptRun& run) const override;

private:
    TScriptExprPtr FSelector;
    std::vector<TCaseBranch> FBranches;
    TScriptStmtPtr FElse;
};

class TForStmt : public TScriptStmt
{
public:
    // The variable must answer IsVariable(); down makes the loop count downward.
    TForStmt(TScriptExprPtr variable, TScriptExprPtr from, TScriptExprPtr to, bool down, TScriptStmtPtr body)
        : FVariable(std::move(variable)), FFrom(std::move(from)), FTo(std::move(to)), FDown(down), FBody(std::move(body)) {}

protected:
    TScriptFlow Exec(TScriptRun& run) const override;

private:
    TScriptExprPtr FVariable, FFrom, FTo;
    bool FDown;
    TScriptStmtPtr FBody;
};

class TWhileStmt : public TScriptStmt
{
public:
    TWhileStmt(TScriptExprPtr condition, TScriptStmtPtr body) : FCondition(std::move(condition)), FBody(std::move(body)) {}

protected:
    TScriptFlow Exec(TScriptRun& run) const override;

private:
    TScriptExprPtr FCondition;
    TScriptStmtPtr FBody;
};

class TRepeatStmt : public TScriptStmt
{
public:
    // The condition ends the loop when it is true, after each turn of the body.
    TRepeatStmt(TScriptStmtPtr body, TScriptExprPtr condition) : FBody(std::move(body)), FCondition(std::move(condition)) {}

protected:
    TScriptFlow Exec(TScriptRun& run) const override;

private:
    TScriptStmtPtr FBody;
    TScriptExprPtr FCondition;
};

// Break, Continue, or Exit without a value.
class TFlowStmt : public TScriptStmt
{
public:
    // Returns its flow unchanged, and that flow travels up to the nearest loop or out of the
    // routine.
    explicit TFlowStmt(TScriptFlow flow) : FFlow(flow) {}

protected:
    TScriptFlow Exec(TScriptRun&) const override { return FFlow; }

private:
    TScriptFlow FFlow;
};

// Exit(Value) in a function.
class TExitValueStmt : public TScriptStmt
{
public:
    // resultSlot is the local slot that holds the routine's result.
    TExitValueStmt(int resultSlot, TScriptExprPtr value) : FResultSlot(resultSlot), FValue(std::move(value)) {}

protected:
    TScriptFlow Exec(TScriptRun& run) const override;

private:
    int FResultSlot;
    TScriptExprPtr FValue;
};

class TTryExceptStmt : public TScriptStmt
{
public:
    // The handler runs while the caught error is on the run's Handling stack.
    TTryExceptStmt(TScriptStmtPtr body, TScriptStmtPtr handler) : FBody(std::move(body)), FHandler(std::move(handler)) {}

protected:
    TScriptFlow Exec(TScriptRun& run) const override;

private:
    TScriptStmtPtr FBody, FHandler;
};

class TTryFinallyStmt : public TScriptStmt
{
public:
    // The finally part runs after a normal end and after a non-fatal error, but not after a fatal
    // one.
    TTryFinallyStmt(TScriptStmtPtr body, TScriptStmtPtr final) : FBody(std::move(body)), FFinally(std::move(final)) {}

protected:
    TScriptFlow Exec(TScriptRun& run) const override;

private:
    TScriptStmtPtr FBody, FFinally;
};

// raise Exception.Create(Message), or a bare raise inside an except part.
class TRaiseStmt : public TScriptStmt
{
public:
    // A null message means a bare raise.
    explicit TRaiseStmt(TScriptExprPtr message) : FMessage(std::move(message)) {}

protected:
    TScriptFlow Exec(TScriptRun& run) const override;

private:
    TScriptExprPtr FMessage;
};

// Inc(X[, N]) and Dec(X[, N]) on an ordinal variable.
class TIncDecStmt : public TScriptStmt
{
public:
    // The amount must not be null, because Exec evaluates it in every case.
    TIncDecStmt(TScriptExprPtr variable, TScriptExprPtr amount, bool decrement)
        : FVariable(std::move(variable)), FAmount(std::move(amount)), FDecrement(decrement) {}

protected:
    TScriptFlow Exec(TScriptRun& run) const override;

private:
    TScriptExprPtr FVariable, FAmount;
    bool FDecrement;
};
