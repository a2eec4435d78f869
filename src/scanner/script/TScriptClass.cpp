/*
 * Describes the classes that scripts see: a name, a parent chain, a constructor factory, and
 * methods and properties keyed by lower-case name. Each lookup walks from the class up through its
 * parents, so an entry in a derived class hides an inherited one with the same name.
 */
#include "TScriptClass.h"

TScriptClass::TScriptClass(const QString& name, const TScriptClass* parent)
    : FName(name), FParent(parent)
{
}

bool TScriptClass::InheritsFrom(const TScriptClass& other) const
{
    for (const TScriptClass* c = this; c; c = c->FParent) {
        if (c == &other)
            return true;
    }
    return false;
}

void TScriptClass::SetConstructor(TScriptSignature signature, TFactory factory)
{
    FConstructor = std::move(signature);
    FFactory = factory;
}

void TScriptClass::AddMethod(TScriptBuiltin method)
{
    // Keys are lower-cased, so the Find methods expect an already lower-cased name and lookups
    // ignore case.
    const QString key = method.Signature.Name.toLower();
    FMethods.insert(key, std::move(method));
}

void TScriptClass::AddProperty(TScriptProperty property)
{
    const QString key = property.Name.toLower();
    FProperties.insert(key, std::move(property));
}

// Returns the nearest class with a factory. An Abstract class met first, including this one, means
// the class has no constructor.
const TScriptClass* TScriptClass::ConstructorOwner() const
{
    for (const TScriptClass* c = this; c; c = c->FParent) {
        if (c->FFactory)
            return c;
        if (c->Abstract)
            return nullptr;
    }
    return nullptr;
}

const TScriptSignature* TScriptClass::Constructor() const
{
    const TScriptClass* owner = ConstructorOwner();
    // A null result means scripts cannot construct this class.
    return owner ? &owner->FConstructor : nullptr;
}

TScriptObjectRef TScriptClass::CreateObject(const TScriptCall& call) const
{
    // Requires a constructor owner to exist, as reported by Constructor(). The factory receives
    // this class, not the owner, so a derived class is built through its ancestor's factory.
    return ConstructorOwner()->FFactory(*this, call);
}

const TScriptBuiltin* TScriptClass::FindMethod(const QString& lowerName) const
{
    for (const TScriptClass* c = this; c; c = c->FParent) {
        const auto found = c->FMethods.constFind(lowerName);
        if (found != c->FMethods.constEnd())
            return &found.value();
    }
    return nullptr;
}

const TScriptProperty* TScriptClass::FindProperty(const QString& lowerName) const
{
    for (const TScriptClass* c = this; c; c = c->FParent) {
        const auto found = c->FProperties.constFind(lowerName);
        if (found != c->FProperties.constEnd())
            return &found.value();
    }
    return nullptr;
}

const TScriptProperty* TScriptClass::DefaultProperty() const
{
    // The nearest class with a default property wins.
    for (const TScriptClass* c = this; c; c = c->FParent) {
        for (const TScriptProperty& property : c->FProperties) {
            if (property.IsDefault)
                return &property;
        }
    }
    return nullptr;
}
