#pragma once

#include <QString>
#include <QVariantList>
#include <memory>
#include <variant>

class TScriptObject;
using TScriptObjectRef = std::shared_ptr<TScriptObject>;

// One run-time value. The compiler has checked every type, so the interpreter
// knows which alternative a value holds: integers, Booleans, Chars,
// enumerations and set masks are qint64, reals double, strings QString,
// objects (nil included) TScriptObjectRef, and Format's argument lists
// QVariantList.
using TScriptValue = std::variant<std::monostate, qint64, double, QString, TScriptObjectRef, QVariantList>;

inline qint64 IntOf(const TScriptValue& value)
{
    return std::get<qint64>(value);
}

inline double RealOf(const TScriptValue& value)
{
    return std::get<double>(value);
}

inline const QString& StringOf(const TScriptValue& value)
{
    return std::get<QString>(value);
}

inline const TScriptObjectRef& ObjectOf(const TScriptValue& value)
{
    return std::get<TScriptObjectRef>(value);
}
