#pragma once

#include "ScriptValue.h"

#include <QString>
#include <vector>

struct TScriptType;
class TScriptCall;

// A routine of the library: reads its arguments from the call, returns its
// result (or nothing for a procedure).
using TScriptNative = TScriptValue (*)(TScriptCall& call);

enum class TScriptParamMode
{
    Value,
    Const,
    Var
};

struct TScriptParam
{
    QString Name;
    const TScriptType* Type = nullptr;
    TScriptParamMode Mode = TScriptParamMode::Value;
    bool HasDefault = false;
    TScriptValue Default;
};

// A routine's heading: name, parameters and result type (none for a procedure).
struct TScriptSignature
{
    QString Name;
    std::vector<TScriptParam> Params;
    const TScriptType* Result = nullptr;

    int RequiredCount() const;
    // Same parameters (names, types, modes) and result: a forward
    // declaration and its body must agree.
    bool SameAs(const TScriptSignature& other) const;
};

// A library routine or method.
struct TScriptBuiltin
{
    TScriptSignature Signature;
    TScriptNative Native = nullptr;
};

// A property of a library class. The getter gets the index arguments, the
// setter the index arguments followed by the new value.
struct TScriptProperty
{
    QString Name;
    const TScriptType* Type = nullptr;
    std::vector<TScriptParam> Index;
    TScriptNative Getter = nullptr;
    TScriptNative Setter = nullptr;
    bool IsDefault = false;
};
