/*
 * Builds the single shared table of types, constants, unit names and native routines that the
 * compiler resolves names against. Every table is keyed by the lowercased name, so lookups must
 * pass lowercase keys. Routine, method, constructor and property declarations are written as
 * Pascal source and read with the script's own lexer and heading reader; a declaration that does
 * not parse throws std::logic_error. FTypeNames, the aliases and the class objects hold pointers
 * into FTypes and FClasses, so those containers must keep element addresses as they grow.
 */
#include "TScriptLibrary.h"

#include "ScriptClassRoutines.h"
#include "ScriptDateRoutines.h"
#include "ScriptStringRoutines.h"
#include "TScriptCompileError.h"
#include "TScriptHeadingReader.h"
#include "TScriptLexer.h"

#include <limits>
#include <stdexcept>

namespace {

// Sets the inclusive range and returns the same type so the call can wrap AddType.
TScriptType& Ranged(TScriptType& type, qint64 min, qint64 max)
{
    type.Min = min;
    type.Max = max;
    return type;
}

} // namespace

const TScriptLibrary& TScriptLibrary::Standard()
{
    // A function-local static: built on the first call and shared by every caller afterwards.
    static const TScriptLibrary library;
    return library;
}

TScriptLibrary::TScriptLibrary()
{
    // Scripts cannot write FVoid or FArrayOfConst as a type name: "procedure" lexes as a keyword,
    // and "array of const" is several tokens.
    FVoid = &AddType(TScriptTypeKind::Void, "procedure");
    FNil = &AddType(TScriptTypeKind::Nil, "nil");
    FArrayOfConst = &AddType(TScriptTypeKind::ArrayOfConst, "array of const");

    // Ranges are held as qint64, so even Cardinal's upper bound of 4294967295 fits.
    FInteger = &Ranged(AddType(TScriptTypeKind::Integer, "Integer"), std::numeric_limits<qint32>::min(),
                       std::numeric_limits<qint32>::max());
    // An alias maps to the same type object, so LongInt and Integer are one type wherever types
    // are compared by pointer.
    AddAlias("LongInt", FInteger);
    FInt64 = &Ranged(AddType(TScriptTypeKind::Integer, "Int64"), std::numeric_limits<qint64>::min(),
                     std::numeric_limits<qint64>::max());
    const TScriptType* cardinal = &Ranged(AddType(TScriptTypeKind::Integer, "Cardinal"), 0,
                                          std::numeric_limits<quint32>::max());
    AddAlias("LongWord", cardinal);
    Ranged(AddType(TScriptTypeKind::Integer, "Word"), 0, 65535);
    Ranged(AddType(TScriptTypeKind::Integer, "SmallInt"), -32768, 32767);
    Ranged(AddType(TScriptTypeKind::Integer, "Byte"), 0, 255);
    Ranged(AddType(TScriptTypeKind::Integer, "ShortInt"), -128, 127);

    FReal = &AddType(TScriptTypeKind::Real, "Double");
    AddAlias("Extended", FReal);
    AddAlias("Real", FReal);
    AddAlias("Single", FReal);
    // TDateTime is its own type object of Real kind, not an alias of Double.
    AddType(TScriptTypeKind::Real, "TDateTime");

    FBoolean = &Ranged(AddType(TScriptTypeKind::Boolean, "Boolean"), 0, 1);
    FChar = &Ranged(AddType(TScriptTypeKind::Char, "Char"), 0, 65535);
    AddAlias("WideChar", FChar);
    AddAlias("AnsiChar", FChar);
    FString = &AddType(TScriptTypeKind::String, "string");
    AddAlias("AnsiString", FString);
    AddAlias("UnicodeString", FString);
    AddAlias("WideString", FString);

    // Boolean constants are the integers 1 and 0, inside Boolean's range 0..1.
    AddConstant("True", FBoolean, qint64(1));
    AddConstant("False", FBoolean, qint64(0));
    AddConstant("nil", FNil, TScriptObjectRef());
    AddConstant("MaxInt", FInteger, qint64(std::numeric_limits<qint32>::max()));

    // Enum values are their positions among the names: rfReplaceAll is 0 and rfIgnoreCase is 1,
    // and the range 0..1 comes from the count of names.
    TScriptType& replaceFlag = AddType(TScriptTypeKind::Enum, "TReplaceFlag");
    replaceFlag.EnumNames = {"rfReplaceAll", "rfIgnoreCase"};
    Ranged(replaceFlag, 0, replaceFlag.EnumNames.size() - 1);
    for (qsizetype i = 0; i < replaceFlag.EnumNames.size(); ++i)
        AddConstant(replaceFlag.EnumNames.at(i), &replaceFlag, qint64(i));
    AddType(TScriptTypeKind::Set, "TReplaceFlags").Element = &replaceFlag;

    // Stored lowercased to match the lookups in IsKnownUnit.
    for (const char* unit : {"System", "SysUtils", "Classes", "StrUtils", "DateUtils", "Math", "Types", "Variants",
                             "Graphics", "Controls", "StdCtrls", "Forms"})
        FUnits.insert(QString::fromLatin1(unit).toLower());

    // FindType below expects RegisterClassRoutines to have added TStringList, and its result is
    // dereferenced without a null check.
    RegisterClassRoutines(*this);
    FStringList = FindType("tstringlist")->Class;
    RegisterStringRoutines(*this);
    RegisterDateRoutines(*this);
}

TScriptType& TScriptLibrary::AddType(TScriptTypeKind kind, const QString& name)
{
    TScriptType& type = FTypes.emplace_back();
    type.Kind = kind;
    type.Name = name;
    // QHash::insert replaces an existing entry, so a later type or alias of the same lowercased
    // name takes over that name.
    FTypeNames.insert(name.toLower(), &type);
    return type;
}

void TScriptLibrary::AddAlias(const QString& name, const TScriptType* type)
{
    FTypeNames.insert(name.toLower(), type);
}

void TScriptLibrary::AddConstant(const QString& name, const TScriptType* type, TScriptValue value)
{
    // As with types, a later constant of the same lowercased name replaces the earlier one.
    FConstants.insert(name.toLower(), TConstant{type, std::move(value)});
}

TScriptSignature TScriptLibrary::ParseHeading(const QString& declaration) const
{
    try {
        const std::vector<TScriptToken> tokens = TScriptLexer::Tokenize(declaration);
        size_t position = 0;
        // An unknown type name throws here and is turned into a logic_error below, together with
        // the declaration text.
        TScriptHeadingReader reader(tokens, position, [this](const TScriptToken& name) {
            const TScriptType* type = FindType(name.Text.toLower());
            if (!type)
                throw TScriptCompileError{TScriptMessage{name.Line, name.Column, "Neznámý typ \"%s\"", {name.Text}}};
            return type;
        }, FArrayOfConst);
        return reader.ReadHeading();
    } catch (const TScriptCompileError& error) {
        throw std::logic_error(("bad library declaration: " + declaration + ": " + error.Message.Text()).toStdString());
    }
}

void TScriptLibrary::AddRoutine(const QString& declaration, TScriptNative native)
{
    TScriptBuiltin builtin{ParseHeading(declaration), native};
    // Overloads are grouped under the lowercased name in the order they are registered.
    FRoutines[builtin.Signature.Name.toLower()].push_back(std::move(builtin));
}

TScriptClass& TScriptLibrary::AddClass(const QString& name, const TScriptClass* parent)
{
    TScriptClass& objectClass = FClasses.emplace_back(name, parent);
    TScriptType& type = AddType(TScriptTypeKind::Class, name);
    type.Class = &objectClass;
    objectClass.Type = &type;
    // Not a name a script can write; scripts name it through aliases such as TCollectionItemClass.
    TScriptType& refType = FTypes.emplace_back();
    refType.Kind = TScriptTypeKind::ClassRef;
    refType.Name = "class of " + name;
    refType.Class = &objectClass;
    objectClass.RefType = &refType;
    return objectClass;
}

void TScriptLibrary::SetConstructor(TScriptClass& objectClass, const QString& declaration,
                                    TScriptClass::TFactory factory)
{
    objectClass.SetConstructor(ParseHeading(declaration), factory);
}

void TScriptLibrary::AddMethod(TScriptClass& objectClass, const QString& declaration, TScriptNative native)
{
    objectClass.AddMethod(TScriptBuiltin{ParseHeading(declaration), native});
}

void TScriptLibrary::AddProperty(TScriptClass& objectClass, const QString& declaration, TScriptNative getter,
                                 TScriptNative setter, bool isDefault)
{
    const std::vector<TScriptToken> tokens = TScriptLexer::Tokenize(declaration);
    size_t position = 0;
    // This resolver returns null instead of throwing, and a null property type is then reported as
    // a logic_error.
    TScriptHeadingReader reader(tokens, position, [this](const TScriptToken& name) {
        return FindType(name.Text.toLower());
    }, FArrayOfConst);
    TScriptProperty property = reader.ReadProperty();
    if (!property.Type)
        throw std::logic_error(("bad library property: " + declaration).toStdString());
    property.Getter = getter;
    property.Setter = setter;
    property.IsDefault = isDefault;
    objectClass.AddProperty(std::move(property));
}

const TScriptType* TScriptLibrary::FindType(const QString& lowerName) const
{
    // Null when the name is unknown.
    return FTypeNames.value(lowerName, nullptr);
}

const TScriptLibrary::TConstant* TScriptLibrary::FindConstant(const QString& lowerName) const
{
    const auto found = FConstants.constFind(lowerName);
    // The pointer refers into the hash and stays valid only while FConstants is not changed.
    return found == FConstants.constEnd() ? nullptr : &found.value();
}

const std::vector<TScriptBuiltin>* TScriptLibrary::FindRoutines(const QString& lowerName) const
{
    const auto found = FRoutines.constFind(lowerName);
    return found == FRoutines.constEnd() ? nullptr : &found.value();
}

bool TScriptLibrary::IsKnownUnit(const QString& lowerName) const
{
    return FUnits.contains(lowerName);
}
