#pragma once

#include <QString>
#include <QStringList>

class TScriptClass;

enum class TScriptTypeKind
{
    Void,         // a procedure's missing result
    Integer,
    Real,
    Boolean,
    Char,
    String,
    Enum,
    Set,          // a set of an enumeration, kept as a bit mask
    Class,
    ClassRef,     // a class named as a value (TCollection.Create(TCollectionItem))
    Nil,          // the type of nil
    ArrayOfConst  // Format's argument list
};

// A type of the script language. Types are created by the library or by the
// compiler and compared by identity: an alias declared in a script is the
// same object as the type it names.
struct TScriptType
{
    TScriptTypeKind Kind = TScriptTypeKind::Void;
    QString Name;
    qint64 Min = 0;                         // ordinal kinds: the value range
    qint64 Max = 0;
    QStringList EnumNames;                  // Enum
    const TScriptType* Element = nullptr;   // Set: its enumeration
    const TScriptClass* Class = nullptr;    // Class, ClassRef

    bool IsOrdinal() const;
    bool IsNumber() const;
    // An integer brought into this type's range the way a store into a
    // variable of the type does it (two's complement wrap).
    qint64 Wrap(qint64 value) const;
    // True when every value of source fits this integer type unchanged.
    bool Holds(const TScriptType& source) const;
};
