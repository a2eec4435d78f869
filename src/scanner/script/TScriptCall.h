#pragma once

#include "ScriptValue.h"

#include <QString>
#include <QVariantList>

class TScriptRun;
struct TScriptNode;

// What a library routine sees of its call: the evaluated arguments (var
// arguments are the caller's variables), the object of a method and the run.
class TScriptCall
{
public:
    TScriptCall(TScriptRun& run, const TScriptNode& at, TScriptObject* self, TScriptValue* const* arguments);

    qint64 Int(int index) const { return IntOf(*FArguments[index]); }
    double Real(int index) const { return RealOf(*FArguments[index]); }
    bool Bool(int index) const { return IntOf(*FArguments[index]) != 0; }
    QChar Char(int index) const { return QChar(static_cast<char16_t>(IntOf(*FArguments[index]))); }
    const QString& Str(int index) const { return StringOf(*FArguments[index]); }
    const TScriptValue& Value(int index) const { return *FArguments[index]; }
    // The caller's variable behind a var parameter.
    TScriptValue& Var(int index) const { return *FArguments[index]; }
    TScriptObject* Self() const { return FSelf; }
    // The object of a method as the library class that implements its class.
    template <class T>
    T& SelfAs() const { return static_cast<T&>(*FSelf); }
    // An object argument, which must exist and not be freed.
    TScriptObject& Object(int index) const;
    template <class T>
    T& ObjectAs(int index) const { return static_cast<T&>(Object(index)); }
    // index checked against a list of count items.
    int ListIndex(qint64 index, qint64 count) const;

    // A text result, checked against the length limit and charged to the budget.
    TScriptValue Text(QString text) const;
    [[noreturn]] void Fail(const QString& format, const QVariantList& arguments = {}) const;

    TScriptRun& Run;
    const TScriptNode& At;

private:
    TScriptObject* FSelf;
    TScriptValue* const* FArguments;
};
