/*
 * Classifies types and brings integers into an ordinal type's range.
 */
#include "TScriptType.h"

bool TScriptType::IsOrdinal() const
{
    return Kind == TScriptTypeKind::Integer || Kind == TScriptTypeKind::Boolean
        || Kind == TScriptTypeKind::Char || Kind == TScriptTypeKind::Enum;
}

bool TScriptType::IsNumber() const
{
    return Kind == TScriptTypeKind::Integer || Kind == TScriptTypeKind::Real;
}

qint64 TScriptType::Wrap(qint64 value) const
{
    if (Kind == TScriptTypeKind::Boolean)
        return value != 0 ? 1 : 0;
    if (!IsOrdinal() || (value >= Min && value <= Max))
        return value;
    // Example: Min 0 and Max 255 give a span of 256, so 300 wraps to 44 and -1 to 255; unsigned
    // arithmetic keeps the subtraction from overflowing.
    const quint64 span = static_cast<quint64>(Max) - static_cast<quint64>(Min) + 1;
    if (span == 0)
        return value; // the full 64-bit range
    const quint64 offset = (static_cast<quint64>(value) - static_cast<quint64>(Min)) % span;
    return static_cast<qint64>(static_cast<quint64>(Min) + offset);
}

bool TScriptType::Holds(const TScriptType& source) const
{
    // Compares only the ranges, not the kinds.
    return source.Min >= Min && source.Max <= Max;
}
