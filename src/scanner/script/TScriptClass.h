#pragma once

#include "TScriptSignature.h"

#include <QHash>
#include <QString>

class TScriptCall;
struct TScriptType;

// A class of the library with its constructor, methods and properties.
// Lookups take lower-case names and search the ancestors too.
class TScriptClass
{
public:
    TScriptClass(const QString& name, const TScriptClass* parent);

    const QString& Name() const { return FName; }
    bool InheritsFrom(const TScriptClass& other) const;

    // The class's type and the type of a reference to the class (the class
    // named as a value, "class of"), set once by the library that creates them.
    const TScriptType* Type = nullptr;
    const TScriptType* RefType = nullptr;
    // An abstract class has no constructor of its own and hides its ancestors'.
    bool Abstract = false;

    // Creates an object of the given class (this class or a descendant
    // that inherits the constructor) from the constructor's arguments.
    using TFactory = TScriptObjectRef (*)(const TScriptClass& objectClass, const TScriptCall& call);

    void SetConstructor(TScriptSignature signature, TFactory factory);
    void AddMethod(TScriptBuiltin method);
    void AddProperty(TScriptProperty property);

    // The constructor's heading (its own or inherited); null for an abstract class.
    const TScriptSignature* Constructor() const;
    // A new object of this class (its constructor must exist).
    TScriptObjectRef CreateObject(const TScriptCall& call) const;
    const TScriptBuiltin* FindMethod(const QString& lowerName) const;
    const TScriptProperty* FindProperty(const QString& lowerName) const;
    const TScriptProperty* DefaultProperty() const;

private:
    QString FName;
    const TScriptClass* FParent;
    const TScriptClass* ConstructorOwner() const;

    TFactory FFactory = nullptr;
    TScriptSignature FConstructor;
    QHash<QString, TScriptBuiltin> FMethods;
    QHash<QString, TScriptProperty> FProperties;
};
