/*
 * Evaluates the script's expression nodes. Each node's Eval computes a TScriptValue against the
 * running TScriptRun, and a variable node also gives Ref, a pointer to its storage, which var
 * arguments use. Integer arithmetic is done on unsigned 64-bit values and then passed through the
 * expression type's Wrap. User routine calls switch the run's current frame for the length of the
 * body, while native calls and constructors gather their arguments into fixed arrays and pass them
 * through a TScriptCall.
 */
#include "ScriptExpressions.h"

#include "ScriptStatements.h"
#include "TScriptCall.h"
#include "TScriptClass.h"
#include "TScriptObject.h"
#include "TScriptRoutine.h"
#include "TScriptRun.h"
#include "TScriptType.h"

#include <array>
#include <cmath>

TScriptValue* TScriptExpr::Ref(TScriptRun&) const
{
    // Expressions that are not variables give no storage to point at.
    return nullptr;
}

TScriptValue* TVariableExpr::Ref(TScriptRun& run) const
{
    switch (FStorage) {
    case TScriptStorage::Global:
        return &run.Global(FSlot);
    case TScriptStorage::Local:
        return &run.Local(FSlot);
    case TScriptStorage::Ref:
        break;
    }
    // Storage Ref names a var parameter of the current routine, and its slot indexes the reference
    // pointers that TUserCallExpr fills for that parameter.
    return &run.RefArg(FSlot);
}

bool TVariableExpr::SameVariable(const TScriptExpr& other) const
{
    const auto* variable = dynamic_cast<const TVariableExpr*>(&other);
    // Two variable nodes are the same variable when they share storage kind and slot. Any other
    // expression never matches.
    return variable && variable->FStorage == FStorage && variable->FSlot == FSlot;
}

TScriptValue TUnaryExpr::Eval(TScriptRun& run) const
{
    const TScriptValue value = FOperand->Eval(run);
    switch (FOp) {
    case TUnaryOp::NegInt:
        // Negated as unsigned so that the lowest Int64 value wraps to itself instead of
        // overflowing a signed negation.
        return Type->Wrap(static_cast<qint64>(0ULL - static_cast<quint64>(IntOf(value))));
    case TUnaryOp::NegReal:
        return -RealOf(value);
    case TUnaryOp::NotBool:
        // Any non-zero operand counts as True and gives 0; zero gives 1.
        return qint64(IntOf(value) == 0 ? 1 : 0);
    case TUnaryOp::NotInt:
        break;
    }
    return Type->Wrap(~IntOf(value));
}

namespace {

// A logical shift works on the bits of the operand's own width.
bool IsNarrow(const TScriptType& type)
{
    // True for types whose whole range fits in 32 bits, signed or unsigned. Such values are
    // shifted right as 32-bit words.
    return type.Min >= -2147483648LL && type.Max <= 4294967295LL;
}

} // namespace

TScriptValue TIntBinaryExpr::Eval(TScriptRun& run) const
{
    const qint64 a = IntOf(FLeft->Eval(run));
    const qint64 b = IntOf(FRight->Eval(run));
    // Add, Sub and Mul run on unsigned copies, so overflow wraps modulo 2 to the 64th instead of
    // being undefined.
    const quint64 ua = static_cast<quint64>(a);
    const quint64 ub = static_cast<quint64>(b);
    quint64 result = 0;
    switch (FOp) {
    case TBinaryOp::Add:
        result = ua + ub;
        break;
    case TBinaryOp::Sub:
        result = ua - ub;
        break;
    case TBinaryOp::Mul:
        result = ua * ub;
        break;
    case TBinaryOp::IntDiv:
    case TBinaryOp::Mod:
        // Zero divisors fail first. Division by -1 is then done as negation, so the lowest Int64
        // divided by -1 gives itself, and any value mod -1 gives 0.
        if (b == 0)
            run.Fail(*this, "Dělení nulou");
        if (b == -1) // the one quotient that overflows
            result = FOp == TBinaryOp::Mod ? 0 : 0ULL - ua;
        else
            result = static_cast<quint64>(FOp == TBinaryOp::Mod ? a % b : a / b);
        break;
    case TBinaryOp::And:
        result = ua & ub;
        break;
    case TBinaryOp::Or:
        result = ua | ub;
        break;
    case TBinaryOp::Xor:
        result = ua ^ ub;
        break;
    case TBinaryOp::Shl:
        // Only the low six bits of the count are used, so shl 65 shifts by 1.
        result = ua << (ub & 63);
        break;
    case TBinaryOp::Shr:
        // For narrow types, the low 32 bits shift with a count taken mod 32: Integer -1 shr 28
        // gives 15, where a 64-bit shift would leave the upper bits set.
        result = IsNarrow(*Type) ? static_cast<quint32>(ua) >> (ub & 31) : ua >> (ub & 63);
        break;
    default:
        break;
    }
    return Type->Wrap(static_cast<qint64>(result));
}

TScriptValue TRealBinaryExpr::Eval(TScriptRun& run) const
{
    const double a = RealOf(FLeft->Eval(run));
    const double b = RealOf(FRight->Eval(run));
    switch (FOp) {
    case TBinaryOp::Add:
        return a + b;
    case TBinaryOp::Sub:
        return a - b;
    case TBinaryOp::Mul:
        return a * b;
    default:
        break;
    }
    // Reached for any operator other than Add, Sub and Mul, which is treated as division. A zero
    // divisor fails instead of giving infinity or NaN.
    if (b == 0.0)
        run.Fail(*this, "Dělení nulou");
    return a / b;
}

TScriptValue TConcatExpr::Eval(TScriptRun& run) const
{
    std::vector<TScriptValue> values;
    // Every part is evaluated before any text is built, so the total length can be checked against
    // the run's limit and charged once, before memory for the result is reserved.
    values.reserve(Parts.size());
    qint64 length = 0;
    for (const TScriptExprPtr& part : Parts) {
        values.push_back(part->Eval(run));
        length += StringOf(values.back()).size();
    }
    run.CheckLength(*this, length);
    run.Charge(*this, length);
    QString text;
    text.reserve(length);
    for (const TScriptValue& value : values)
        text += StringOf(value);
    return text;
}

bool TConcatExpr::IsConstant() const
{
    for (const TScriptExprPtr& part : Parts) {
        if (!part->IsConstant())
            return false;
    }
    return true;
}

TScriptValue TLogicalExpr::Eval(TScriptRun& run) const
{
    const bool a = IntOf(FLeft->Eval(run)) != 0;
    // Evaluation stops early: and stops on a False left side, or on a True one. Otherwise the
    // result is the right side itself, and xor always evaluates both sides.
    if (FOp == TBinaryOp::And && !a)
        return qint64(0);
    if (FOp == TBinaryOp::Or && a)
        return qint64(1);
    const bool b = IntOf(FRight->Eval(run)) != 0;
    if (FOp == TBinaryOp::Xor)
        return qint64(a != b ? 1 : 0);
    return qint64(b ? 1 : 0);
}

TScriptValue TCompareExpr::Eval(TScriptRun& run) const
{
    const TScriptValue left = FLeft->Eval(run);
    const TScriptValue right = FRight->Eval(run);
    int order = 0;
    switch (FKind) {
    case TCompareKind::Int:
        order = IntOf(left) < IntOf(right) ? -1 : (IntOf(left) > IntOf(right) ? 1 : 0);
        break;
    case TCompareKind::Real:
        order = RealOf(left) < RealOf(right) ? -1 : (RealOf(left) > RealOf(right) ? 1 : 0);
        break;
    case TCompareKind::String:
        // Compares UTF-16 code units case-sensitively.
        order = StringOf(left).compare(StringOf(right), Qt::CaseSensitive);
        break;
    case TCompareKind::Object:
        // Objects compare by identity only, so order here is 0 or 1 and never negative.
        order = ObjectOf(left) == ObjectOf(right) ? 0 : 1;
        break;
    }
    bool result = false;
    switch (FOp) {
    case TBinaryOp::Eq:
        result = order == 0;
        break;
    case TBinaryOp::Ne:
        result = order != 0;
        break;
    case TBinaryOp::Lt:
        result = order < 0;
        break;
    case TBinaryOp::Le:
        result = order <= 0;
        break;
    case TBinaryOp::Gt:
        result = order > 0;
        break;
    case TBinaryOp::Ge:
        result = order >= 0;
        break;
    default:
        break;
    }
    return qint64(result ? 1 : 0);
}

TScriptValue TConvertExpr::Eval(TScriptRun& run) const
{
    const TScriptValue value = FOperand->Eval(run);
    switch (FConversion) {
    case TConversion::IntToReal:
        return static_cast<double>(IntOf(value));
    case TConversion::CharToString:
        // The integer is taken as a UTF-16 code unit and becomes a one-character string.
        return QString(QChar(static_cast<char16_t>(IntOf(value))));
    case TConversion::WrapInt:
        break;
    }
    return Type->Wrap(IntOf(value));
}

TScriptValue TCharAtExpr::Eval(TScriptRun& run) const
{
    const TScriptValue text = FText->Eval(run);
    const qint64 index = IntOf(FIndex->Eval(run));
    // Indexes are 1-based: for "abc" the valid indexes are 1 to 3, and index 3 reads 'c', returned
    // as its code 99.
    if (index < 1 || index > StringOf(text).size())
        run.Fail(*this, "Index řetězce mimo rozsah (%d)", {index});
    return qint64(StringOf(text).at(index - 1).unicode());
}

TScriptValue TInRangesExpr::Eval(TScriptRun& run) const
{
    const qint64 element = IntOf(FElement->Eval(run));
    for (const Range& range : FRanges) {
        const qint64 low = IntOf(range.first->Eval(run));
        // A range with no upper bound is a single value. Bounds are evaluated one range at a time,
        // and evaluation stops at the first range that holds the element.
        const qint64 high = range.second ? IntOf(range.second->Eval(run)) : low;
        if (element >= low && element <= high)
            return qint64(1);
    }
    return qint64(0);
}

TScriptValue TInMaskExpr::Eval(TScriptRun& run) const
{
    const qint64 element = IntOf(FElement->Eval(run));
    const qint64 mask = IntOf(FMask->Eval(run));
    // A set is a 64-bit mask with element n at bit n, so only 0 to 63 can be members: element 3 in
    // mask 9 (bits 0 and 3) gives 1.
    return qint64(element >= 0 && element < 64 && (mask >> element) & 1 ? 1 : 0);
}

TScriptValue TSetMaskExpr::Eval(TScriptRun& run) const
{
    qint64 mask = 0;
    for (const TScriptExprPtr& element : FElements)
        mask |= qint64(1) << IntOf(element->Eval(run));
    return mask;
}

bool TSetMaskExpr::IsConstant() const
{
    for (const TScriptExprPtr& element : FElements) {
        if (!element->IsConstant())
            return false;
    }
    return true;
}

TScriptValue TArrayOfConstExpr::Eval(TScriptRun& run) const
{
    QVariantList list;
    list.reserve(static_cast<qsizetype>(FElements.size()));
    for (const TScriptExprPtr& element : FElements) {
        const TScriptValue value = element->Eval(run);
        // The element's static type chooses the QVariant form: integers as qint64, Booleans as
        // bool, a Char as a one-character string, and every other kind as its string.
        switch (element->Type->Kind) {
        case TScriptTypeKind::Integer:
            list.append(QVariant::fromValue(IntOf(value)));
            break;
        case TScriptTypeKind::Real:
            list.append(RealOf(value));
            break;
        case TScriptTypeKind::Boolean:
            list.append(IntOf(value) != 0);
            break;
        case TScriptTypeKind::Char:
            list.append(QString(QChar(static_cast<char16_t>(IntOf(value)))));
            break;
        default:
            list.append(StringOf(value));
            break;
        }
    }
    return list;
}

namespace {

// Makes a routine's frame current for the length of its call.
class TFrameGuard
{
public:
    // Saves the current frame, installs the callee's frame and counts one more call level.
    TFrameGuard(TScriptRun& run, const TScriptFrame& frame) : FRun(run), FSaved(run.Frame)
    {
        FRun.Frame = frame;
        ++FRun.Depth;
    }
    // Restores the caller's frame and depth on any exit from the guarded scope, including stack
    // unwinding.
    ~TFrameGuard()
    {
        FRun.Frame = FSaved;
        --FRun.Depth;
    }
    TFrameGuard(const TFrameGuard&) = delete;
    TFrameGuard& operator=(const TFrameGuard&) = delete;

private:
    TScriptRun& FRun;
    TScriptFrame FSaved;
};

} // namespace

TScriptValue TUserCallExpr::Eval(TScriptRun& run) const
{
    // The step and the call depth are checked before any slot is allocated.
    run.Step(*this);
    run.CheckCallDepth(*this);
    std::vector<TScriptValue> locals(FRoutine.SlotInit);
    std::vector<TScriptValue*> refs(static_cast<size_t>(FRoutine.RefCount));
    // Arguments are evaluated while the caller's frame is still current, because their variables
    // belong to it. Var parameters receive a pointer into the caller's storage, and value
    // parameters receive a fresh value in their slot.
    for (size_t i = 0; i < FArguments.size(); ++i) {
        const size_t target = static_cast<size_t>(FRoutine.ParamSlots[i]);
        if (FRoutine.Signature.Params[i].Mode == TScriptParamMode::Var)
            refs[target] = FArguments[i]->Ref(run);
        else
            locals[target] = FArguments[i]->Eval(run);
    }
    {
        // The inner scope restores the caller's frame before the result is read from the callee's
        // locals.
        TFrameGuard guard(run, TScriptFrame{locals.data(), refs.data(), FRoutine.Number});
        FRoutine.Body->Execute(run);
    }
    if (FRoutine.ResultSlot < 0)
        return {};
    // A negative ResultSlot marks a procedure, which yields an empty value. A function's result is
    // moved out, since locals is discarded on return.
    return std::move(locals[static_cast<size_t>(FRoutine.ResultSlot)]);
}

TNativeCallExpr::TNativeCallExpr(const TScriptType* type, TScriptNative native, TScriptExprPtr self,
                                 std::vector<TScriptExprPtr> arguments, std::vector<bool> byRef, bool nilSelfIsNoop)
    : TScriptExpr(type), FNative(native), FSelf(std::move(self)), FArguments(std::move(arguments)),
      FByRef(std::move(byRef)), FNilSelfIsNoop(nilSelfIsNoop)
{
}

TScriptValue TNativeCallExpr::Eval(TScriptRun& run) const
{
    TScriptObjectRef self;
    if (FSelf) {
        self = ObjectOf(FSelf->Eval(run));
        if (!self) {
            if (FNilSelfIsNoop)
                return {};
            run.Fail(*this, "Objekt neexistuje (nil)");
        }
        // Objects flagged Freed by Free or by a collection's Delete are refused before the native
        // routine runs.
        if (self->Freed)
            run.Fail(*this, "Objekt již byl uvolněn");
    }
    // Fixed arrays of kMaxArguments avoid an allocation per call. The values must outlive call,
    // which holds pointers into them.
    std::array<TScriptValue, kMaxArguments> values;
    std::array<TScriptValue*, kMaxArguments> arguments{};
    for (size_t i = 0; i < FArguments.size(); ++i) {
        if (FByRef[i]) {
            arguments[i] = FArguments[i]->Ref(run);
        } else {
            values[i] = FArguments[i]->Eval(run);
            arguments[i] = &values[i];
        }
    }
    TScriptCall call(run, *this, self.get(), arguments.data());
    return FNative(call);
}

TScriptValue TConstructExpr::Eval(TScriptRun& run) const
{
    // Constructor arguments are always passed by value, and the call has no Self.
    std::array<TScriptValue, TNativeCallExpr::kMaxArguments> values;
    std::array<TScriptValue*, TNativeCallExpr::kMaxArguments> arguments{};
    for (size_t i = 0; i < FArguments.size(); ++i) {
        values[i] = FArguments[i]->Eval(run);
        arguments[i] = &values[i];
    }
    const TScriptCall call(run, *this, nullptr, arguments.data());
    return FClass.CreateObject(call);
}

TScriptValue TClassCastExpr::Eval(TScriptRun& run) const
{
    TScriptValue value = FOperand->Eval(run);
    const TScriptObjectRef& object = ObjectOf(value);
    // nil passes through unchanged. Otherwise the object's class must inherit from the target, and
    // the original value is returned as it is.
    if (object && !object->Class().InheritsFrom(FTarget))
        run.Fail(*this, "Neplatné přetypování z \"%s\" na \"%s\"", {object->Class().Name(), FTarget.Name()});
    return value;
}
