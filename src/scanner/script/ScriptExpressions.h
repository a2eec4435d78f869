#pragma once

// The expression nodes of a compiled script. The compiler has resolved every
// name and checked every type, so each node knows which value alternative
// its operands hold.

#include "ScriptValue.h"
#include "TScriptNode.h"
#include "TScriptSignature.h"

#include <memory>
#include <utility>
#include <vector>

struct TScriptType;
class TScriptClass;
class TScriptRun;
struct TScriptRoutine;

class TScriptExpr : public TScriptNode
{
public:
    explicit TScriptExpr(const TScriptType* type) : Type(type) {}
    virtual ~TScriptExpr() = default;

    virtual TScriptValue Eval(TScriptRun& run) const = 0;
    // The variable the expression names (assignment, var arguments); only
    // nodes that answer IsVariable() have one.
    virtual TScriptValue* Ref(TScriptRun& run) const;
    virtual bool IsVariable() const { return false; }
    virtual bool IsConstant() const { return false; }

    const TScriptType* Type;
    // Height of the node's tree: evaluating and freeing it recurse this deep.
    int Depth = 1;
};
using TScriptExprPtr = std::unique_ptr<TScriptExpr>;

class TConstantExpr : public TScriptExpr
{
public:
    TConstantExpr(const TScriptType* type, TScriptValue value) : TScriptExpr(type), Value(std::move(value)) {}
    TScriptValue Eval(TScriptRun&) const override { return Value; }
    bool IsConstant() const override { return true; }
    TScriptValue Value;
};

enum class TScriptStorage
{
    Global,
    Local,
    Ref // a var parameter: the caller's variable
};

class TVariableExpr : public TScriptExpr
{
public:
    TVariableExpr(const TScriptType* type, TScriptStorage storage, int slot)
        : TScriptExpr(type), FStorage(storage), FSlot(slot) {}
    TScriptValue Eval(TScriptRun& run) const override { return *Ref(run); }
    TScriptValue* Ref(TScriptRun& run) const override;
    bool IsVariable() const override { return true; }
    bool SameVariable(const TScriptExpr& other) const;

private:
    TScriptStorage FStorage;
    int FSlot;
};

enum class TUnaryOp
{
    NegInt,
    NegReal,
    NotBool,
    NotInt
};

class TUnaryExpr : public TScriptExpr
{
public:
    TUnaryExpr(const TScriptType* type, TUnaryOp op, TScriptExprPtr operand)
        : TScriptExpr(type), FOp(op), FOperand(std::move(operand)) {}
    TScriptValue Eval(TScriptRun& run) const override;
    bool IsConstant() const override { return FOperand->IsConstant(); }

private:
    TUnaryOp FOp;
    TScriptExprPtr FOperand;
};

enum class TBinaryOp
{
    Add, Sub, Mul, Div, IntDiv, Mod, And, Or, Xor, Shl, Shr,
    Eq, Ne, Lt, Le, Gt, Ge
};

// Two operands and an operator.
class TBinaryExpr : public TScriptExpr
{
public:
    TBinaryExpr(const TScriptType* type, TBinaryOp op, TScriptExprPtr left, TScriptExprPtr right)
        : TScriptExpr(type), FOp(op), FLeft(std::move(left)), FRight(std::move(right)),
          FConstant(FLeft->IsConstant() && FRight->IsConstant()) {}
    // Known at construction: the compiler asks every new node, and asking
    // down a long chain (a + b + c + ...) each time would cost its square.
    bool IsConstant() const override { return FConstant; }

protected:
    TBinaryOp FOp;
    TScriptExprPtr FLeft, FRight;

private:
    bool FConstant;
};

// Integer arithmetic and bit operations, wrapped to the result type.
class TIntBinaryExpr : public TBinaryExpr
{
public:
    using TBinaryExpr::TBinaryExpr;
    TScriptValue Eval(TScriptRun& run) const override;
};

class TRealBinaryExpr : public TBinaryExpr
{
public:
    using TBinaryExpr::TBinaryExpr;
    TScriptValue Eval(TScriptRun& run) const override;
};

// A + B + ... on texts, joined in one go.
class TConcatExpr : public TScriptExpr
{
public:
    TConcatExpr(const TScriptType* type, std::vector<TScriptExprPtr> parts) : TScriptExpr(type), Parts(std::move(parts)) {}
    TScriptValue Eval(TScriptRun& run) const override;
    bool IsConstant() const override;

    std::vector<TScriptExprPtr> Parts;
};

// Boolean and, or (both short-circuit) and xor.
class TLogicalExpr : public TBinaryExpr
{
public:
    using TBinaryExpr::TBinaryExpr;
    TScriptValue Eval(TScriptRun& run) const override;
};

enum class TCompareKind
{
    Int,
    Real,
    String,
    Object
};

class TCompareExpr : public TBinaryExpr
{
public:
    TCompareExpr(const TScriptType* type, TBinaryOp op, TCompareKind kind, TScriptExprPtr left, TScriptExprPtr right)
        : TBinaryExpr(type, op, std::move(left), std::move(right)), FKind(kind) {}
    TScriptValue Eval(TScriptRun& run) const override;

private:
    TCompareKind FKind;
};

enum class TConversion
{
    IntToReal,
    CharToString,
    WrapInt // into the target type's range (integer stores and ordinal casts)
};

class TConvertExpr : public TScriptExpr
{
public:
    TConvertExpr(const TScriptType* type, TConversion conversion, TScriptExprPtr operand)
        : TScriptExpr(type), FConversion(conversion), FOperand(std::move(operand)) {}
    TScriptValue Eval(TScriptRun& run) const override;
    bool IsConstant() const override { return FOperand->IsConstant(); }

private:
    TConversion FConversion;
    TScriptExprPtr FOperand;
};

// S[I]: one character of a text, 1-based and range checked.
class TCharAtExpr : public TScriptExpr
{
public:
    TCharAtExpr(const TScriptType* type, TScriptExprPtr text, TScriptExprPtr index)
        : TScriptExpr(type), FText(std::move(text)), FIndex(std::move(index)) {}
    TScriptValue Eval(TScriptRun& run) const override;

private:
    TScriptExprPtr FText, FIndex;
};

// X in [A, B..C] with an ordinal X.
class TInRangesExpr : public TScriptExpr
{
public:
    using Range = std::pair<TScriptExprPtr, TScriptExprPtr>;
    TInRangesExpr(const TScriptType* type, TScriptExprPtr element, std::vector<Range> ranges)
        : TScriptExpr(type), FElement(std::move(element)), FRanges(std::move(ranges)) {}
    TScriptValue Eval(TScriptRun& run) const override;

private:
    TScriptExprPtr FElement;
    std::vector<Range> FRanges;
};

// X in S with a set value S (a bit mask).
class TInMaskExpr : public TScriptExpr
{
public:
    TInMaskExpr(const TScriptType* type, TScriptExprPtr element, TScriptExprPtr mask)
        : TScriptExpr(type), FElement(std::move(element)), FMask(std::move(mask)) {}
    TScriptValue Eval(TScriptRun& run) const override;

private:
    TScriptExprPtr FElement, FMask;
};

// [A, B] as a set value: the bit mask of the elements' ordinals.
class TSetMaskExpr : public TScriptExpr
{
public:
    TSetMaskExpr(const TScriptType* type, std::vector<TScriptExprPtr> elements)
        : TScriptExpr(type), FElements(std::move(elements)) {}
    TScriptValue Eval(TScriptRun& run) const override;
    bool IsConstant() const override;

private:
    std::vector<TScriptExprPtr> FElements;
};

// [A, B, ...] as an array of const (Format's arguments).
class TArrayOfConstExpr : public TScriptExpr
{
public:
    TArrayOfConstExpr(const TScriptType* type, std::vector<TScriptExprPtr> elements)
        : TScriptExpr(type), FElements(std::move(elements)) {}
    TScriptValue Eval(TScriptRun& run) const override;

private:
    std::vector<TScriptExprPtr> FElements;
};

// A call of a routine declared in the script.
class TUserCallExpr : public TScriptExpr
{
public:
    TUserCallExpr(const TScriptType* type, const TScriptRoutine& routine, std::vector<TScriptExprPtr> arguments)
        : TScriptExpr(type), FRoutine(routine), FArguments(std::move(arguments)) {}
    TScriptValue Eval(TScriptRun& run) const override;

private:
    const TScriptRoutine& FRoutine;
    std::vector<TScriptExprPtr> FArguments;
};

// A call of a library routine, method, constructor or property accessor.
class TNativeCallExpr : public TScriptExpr
{
public:
    static constexpr int kMaxArguments = 8;

    // self: the object of a method or property (null otherwise); byRef: per
    // argument, passed as the caller's variable; nilSelfIsNoop: a nil object
    // makes the call do nothing (Free).
    TNativeCallExpr(const TScriptType* type, TScriptNative native, TScriptExprPtr self,
                    std::vector<TScriptExprPtr> arguments, std::vector<bool> byRef, bool nilSelfIsNoop = false);
    TScriptValue Eval(TScriptRun& run) const override;

private:
    TScriptNative FNative;
    TScriptExprPtr FSelf;
    std::vector<TScriptExprPtr> FArguments;
    std::vector<bool> FByRef;
    bool FNilSelfIsNoop;
};

// TStringList.Create: a new object of the class, made by its constructor
// from the (value) arguments.
class TConstructExpr : public TScriptExpr
{
public:
    TConstructExpr(const TScriptType* type, const TScriptClass& objectClass, std::vector<TScriptExprPtr> arguments)
        : TScriptExpr(type), FClass(objectClass), FArguments(std::move(arguments)) {}
    TScriptValue Eval(TScriptRun& run) const override;

private:
    const TScriptClass& FClass;
    std::vector<TScriptExprPtr> FArguments;
};

// TStringList(X): checked at run time; nil stays nil.
class TClassCastExpr : public TScriptExpr
{
public:
    TClassCastExpr(const TScriptType* type, const TScriptClass& target, TScriptExprPtr operand)
        : TScriptExpr(type), FTarget(target), FOperand(std::move(operand)) {}
    TScriptValue Eval(TScriptRun& run) const override;

private:
    const TScriptClass& FTarget;
    TScriptExprPtr FOperand;
};
