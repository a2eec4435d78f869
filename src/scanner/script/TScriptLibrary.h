#pragma once

#include "ScriptValue.h"
#include "TScriptClass.h"
#include "TScriptSignature.h"
#include "TScriptType.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <deque>
#include <vector>

// Everything a script finds without declaring it: the types, constants,
// routines and classes of the language's standard units. The library is
// built once and only read afterwards, so any thread may compile against it.
// Nothing in it reaches files, processes or the network.
// The library and the Script*Routines files are one unit: building the library
// registers each standard unit's routines, which fill it in through its
// registration calls below (and a collection looks its item class up in it).
class TScriptLibrary
{
public:
    static const TScriptLibrary& Standard();

    struct TConstant
    {
        const TScriptType* Type = nullptr;
        TScriptValue Value;
    };

    // Lookups by lower-case name.
    const TScriptType* FindType(const QString& lowerName) const;
    const TConstant* FindConstant(const QString& lowerName) const;
    // All overloads of a routine, in declaration order; null when none.
    const std::vector<TScriptBuiltin>* FindRoutines(const QString& lowerName) const;
    bool IsKnownUnit(const QString& lowerName) const;

    const TScriptType* Integer() const { return FInteger; }
    const TScriptType* Int64() const { return FInt64; }
    const TScriptType* Real() const { return FReal; }
    const TScriptType* Boolean() const { return FBoolean; }
    const TScriptType* Char() const { return FChar; }
    const TScriptType* String() const { return FString; }
    const TScriptType* Nil() const { return FNil; }
    const TScriptType* Void() const { return FVoid; }
    const TScriptType* ArrayOfConst() const { return FArrayOfConst; }
    const TScriptClass& StringListClass() const { return *FStringList; }

    // Registration, while the library is built.
    TScriptType& AddType(TScriptTypeKind kind, const QString& name);
    void AddAlias(const QString& name, const TScriptType* type);
    void AddConstant(const QString& name, const TScriptType* type, TScriptValue value);
    // declaration: "function Name(...): Type;" as a script would write it.
    void AddRoutine(const QString& declaration, TScriptNative native);
    TScriptClass& AddClass(const QString& name, const TScriptClass* parent);
    void SetConstructor(TScriptClass& objectClass, const QString& declaration, TScriptClass::TFactory factory);
    void AddMethod(TScriptClass& objectClass, const QString& declaration, TScriptNative native);
    // declaration: "Name[Index: Integer]: Type"; setter null for read-only.
    void AddProperty(TScriptClass& objectClass, const QString& declaration, TScriptNative getter,
                     TScriptNative setter, bool isDefault = false);

private:
    TScriptLibrary();
    TScriptSignature ParseHeading(const QString& declaration) const;

    std::deque<TScriptType> FTypes;
    std::deque<TScriptClass> FClasses;
    QHash<QString, const TScriptType*> FTypeNames;
    QHash<QString, TConstant> FConstants;
    QHash<QString, std::vector<TScriptBuiltin>> FRoutines;
    QSet<QString> FUnits;

    const TScriptType* FInteger = nullptr;
    const TScriptType* FInt64 = nullptr;
    const TScriptType* FReal = nullptr;
    const TScriptType* FBoolean = nullptr;
    const TScriptType* FChar = nullptr;
    const TScriptType* FString = nullptr;
    const TScriptType* FNil = nullptr;
    const TScriptType* FVoid = nullptr;
    const TScriptType* FArrayOfConst = nullptr;
    const TScriptClass* FStringList = nullptr;
};
