/*
 * Registers the base object classes with a script library and supplies the native routines behind
 * them. Each constructor factory builds the host object for the class being constructed. Each
 * method or property routine reaches its object through call.Self(), and the TStrings routines
 * narrow it to TScriptStringList and work on its Items and settings. TPersistent and TStrings are
 * created here first and then handed to the stream and collection registration, so those calls
 * must come after them.
 */
#include "ScriptClassRoutines.h"

#include "ScriptCollectionRoutines.h"
#include "ScriptStreamRoutines.h"

#include "TScriptCall.h"
#include "TScriptLibrary.h"
#include "TScriptRun.h"
#include "TScriptStringList.h"

namespace {

// Builds a plain script object of whatever class is being constructed. TObject and TComponent both
// use it, so a TComponent's AOwner argument is never read.
TScriptObjectRef NewObject(const TScriptClass& objectClass, const TScriptCall&)
{
    return std::make_shared<TScriptObject>(objectClass);
}

TScriptObjectRef NewStringList(const TScriptClass& objectClass, const TScriptCall&)
{
    return std::make_shared<TScriptStringList>(objectClass);
}

// Objects marked HostOwned are refused with a failure. Any other object is flagged Freed before it
// is released, and TNativeCallExpr checks that flag, so a later method call on the object fails
// instead of running.
TScriptValue Free(TScriptCall& call)
{
    TScriptObject& self = *call.Self();
    if (self.HostOwned)
        call.Fail("Objekt \"%s\" patří programu a skript jej nesmí uvolnit", {self.Class().Name()});
    self.Freed = true;
    self.Release();
    return {};
}

// Gives the class the object itself has, not the declared type of the variable: a TStringList held
// in a TStrings variable gives "TStringList".
TScriptValue ClassName(TScriptCall& call)
{
    return call.Self()->Class().Name();
}

// TStrings is abstract and TStringList its only descendant, so every
// TStrings a script holds is a TScriptStringList.
TScriptStringList& List(const TScriptCall& call)
{
    return call.SelfAs<TScriptStringList>();
}

// Fails once the list already holds kMaxListCount items, so Add and Insert can never grow it past
// that limit.
void CheckRoom(const TScriptCall& call, const TScriptStringList& list)
{
    if (list.Items.size() >= TScriptRun::kMaxListCount)
        call.Fail("Seznam je příliš dlouhý (%d položek)", {list.Items.size()});
}

TScriptValue Add(TScriptCall& call)
{
    TScriptStringList& list = List(call);
    CheckRoom(call, list);
    list.Items.append(call.Str(0));
    // The position of the new item: adding to a list of three items returns 3.
    return qint64(list.Items.size() - 1);
}

TScriptValue Clear(TScriptCall& call)
{
    List(call).Items.clear();
    return {};
}

TScriptValue Delete(TScriptCall& call)
{
    TScriptStringList& list = List(call);
    list.Items.removeAt(call.ListIndex(call.Int(0), list.Items.size()));
    return {};
}

TScriptValue Insert(TScriptCall& call)
{
    TScriptStringList& list = List(call);
    CheckRoom(call, list);
    // The bound passed is one more than the count, so the position just past the last item is
    // accepted and appends. Delete and the Strings property pass the count itself.
    list.Items.insert(call.ListIndex(call.Int(0), list.Items.size() + 1), call.Str(1));
    return {};
}

TScriptValue IndexOf(TScriptCall& call)
{
    return qint64(List(call).IndexOf(call.Str(0)));
}

TScriptValue GetCount(TScriptCall& call)
{
    return qint64(List(call).Items.size());
}

TScriptValue GetString(TScriptCall& call)
{
    const TScriptStringList& list = List(call);
    return list.Items.at(call.ListIndex(call.Int(0), list.Items.size()));
}

TScriptValue SetString(TScriptCall& call)
{
    TScriptStringList& list = List(call);
    list.Items[call.ListIndex(call.Int(0), list.Items.size())] = call.Str(1);
    return {};
}

TScriptValue GetText(TScriptCall& call)
{
    return call.Text(List(call).Text());
}

TScriptValue SetText(TScriptCall& call)
{
    List(call).SetText(call.Str(0));
    return {};
}

TScriptValue GetDelimitedText(TScriptCall& call)
{
    return call.Text(List(call).DelimitedText());
}

TScriptValue SetDelimitedText(TScriptCall& call)
{
    List(call).SetDelimitedText(call.Str(0));
    return {};
}

TScriptValue GetCommaText(TScriptCall& call)
{
    return call.Text(List(call).CommaText());
}

TScriptValue SetCommaText(TScriptCall& call)
{
    List(call).SetCommaText(call.Str(0));
    return {};
}

TScriptValue GetDelimiter(TScriptCall& call)
{
    // A Char travels as its UTF-16 code unit, so a comma delimiter reads back as 44.
    return qint64(List(call).Delimiter.unicode());
}

TScriptValue SetDelimiter(TScriptCall& call)
{
    List(call).Delimiter = call.Char(0);
    return {};
}

TScriptValue GetQuoteChar(TScriptCall& call)
{
    return qint64(List(call).QuoteChar.unicode());
}

TScriptValue SetQuoteChar(TScriptCall& call)
{
    List(call).QuoteChar = call.Char(0);
    return {};
}

TScriptValue GetStrictDelimiter(TScriptCall& call)
{
    // Booleans are returned as the integers 1 and 0, the same form the Boolean setters read.
    return qint64(List(call).StrictDelimiter ? 1 : 0);
}

TScriptValue SetStrictDelimiter(TScriptCall& call)
{
    List(call).StrictDelimiter = call.Bool(0);
    return {};
}

TScriptValue GetCaseSensitive(TScriptCall& call)
{
    return qint64(List(call).CaseSensitive ? 1 : 0);
}

TScriptValue SetCaseSensitive(TScriptCall& call)
{
    List(call).CaseSensitive = call.Bool(0);
    return {};
}

} // namespace

void RegisterClassRoutines(TScriptLibrary& library)
{
    // TObject has no parent class. A property given nullptr as its setter, such as Count, has only
    // a getter.
    TScriptClass& object = library.AddClass("TObject", nullptr);
    library.SetConstructor(object, "procedure Create", NewObject);
    library.AddMethod(object, "procedure Free", Free);
    library.AddMethod(object, "function ClassName: string", ClassName);

    TScriptClass& persistent = library.AddClass("TPersistent", &object);
    TScriptClass& component = library.AddClass("TComponent", &persistent);
    library.SetConstructor(component, "procedure Create(AOwner: TComponent)", NewObject);

    TScriptClass& strings = library.AddClass("TStrings", &persistent);
    // No script can construct TStrings itself. TStringList below is the constructible subclass and
    // builds a TScriptStringList, which is why every TStrings routine can narrow Self to that
    // type.
    strings.Abstract = true;
    library.AddMethod(strings, "function Add(const S: string): Integer", Add);
    library.AddMethod(strings, "procedure Clear", Clear);
    library.AddMethod(strings, "procedure Delete(Index: Integer)", Delete);
    library.AddMethod(strings, "procedure Insert(Index: Integer; const S: string)", Insert);
    library.AddMethod(strings, "function IndexOf(const S: string): Integer", IndexOf);
    library.AddProperty(strings, "Count: Integer", GetCount, nullptr);
    library.AddProperty(strings, "Strings[Index: Integer]: string", GetString, SetString, true);
    library.AddProperty(strings, "Text: string", GetText, SetText);
    library.AddProperty(strings, "DelimitedText: string", GetDelimitedText, SetDelimitedText);
    library.AddProperty(strings, "CommaText: string", GetCommaText, SetCommaText);
    library.AddProperty(strings, "Delimiter: Char", GetDelimiter, SetDelimiter);
    library.AddProperty(strings, "QuoteChar: Char", GetQuoteChar, SetQuoteChar);
    library.AddProperty(strings, "StrictDelimiter: Boolean", GetStrictDelimiter, SetStrictDelimiter);
    library.AddProperty(strings, "CaseSensitive: Boolean", GetCaseSensitive, SetCaseSensitive);

    TScriptClass& stringList = library.AddClass("TStringList", &strings);
    library.SetConstructor(stringList, "procedure Create", NewStringList);

    RegisterStreamRoutines(library, persistent, strings);
    RegisterCollectionRoutines(library, persistent);
}
