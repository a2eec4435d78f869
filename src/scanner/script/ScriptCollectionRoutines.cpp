/*
 * Registers TCollection and TCollectionItem and the native routines behind them. A collection
 * holds its items through shared pointers in order, and each item keeps only a weak reference back
 * to its collection, so Collection and Index give nil and -1 when it has none. Add, Insert and the
 * item constructor given a collection all go through InsertItem, which enforces the length limit
 * and the index bound. Delete and Free mark items Freed so later calls on them fail.
 */
#include "ScriptCollectionRoutines.h"

#include "TScriptCall.h"
#include "TScriptCollection.h"
#include "TScriptLibrary.h"
#include "TScriptRun.h"

namespace {

// Scripts declare no classes of their own, so TCollectionItem is the only
// class a collection's items can have, whatever class reference it was given.
TScriptObjectRef NewCollection(const TScriptClass& objectClass, const TScriptCall&)
{
    // The lookup result is dereferenced directly, so TCollectionItem must be registered in the
    // Standard library before any script constructs a TCollection.
    const TScriptClass& itemClass = *TScriptLibrary::Standard().FindType("tcollectionitem")->Class;
    return std::make_shared<TScriptCollection>(objectClass, itemClass);
}

TScriptCollection& Self(const TScriptCall& call)
{
    return call.SelfAs<TScriptCollection>();
}

TScriptCollectionItem& SelfItem(const TScriptCall& call)
{
    return call.SelfAs<TScriptCollectionItem>();
}

std::shared_ptr<TScriptCollectionItem> InsertItem(const TScriptCall& call, TScriptCollection& collection,
                                                  qint64 index)
{
    // The count is taken before insertion; a collection that already holds kMaxListCount items
    // fails, so none can grow past that limit.
    const qsizetype count = static_cast<qsizetype>(collection.Items().size());
    if (count >= TScriptRun::kMaxListCount)
        call.Fail("Kolekce je příliš dlouhá (%d položek)", {count});
    // The bound is one more than the count, so an index equal to the count appends. Add passes the
    // count and always gets a new last item.
    return collection.Insert(call.ListIndex(index, count + 1));
}

// TCollectionItem.Create(Collection) adds the new item to the collection; nil makes a free-standing item.
TScriptObjectRef NewCollectionItem(const TScriptClass& objectClass, const TScriptCall& call)
{
    if (!ObjectOf(call.Value(0)))
        return std::make_shared<TScriptCollectionItem>(objectClass);
    TScriptCollection& collection = call.ObjectAs<TScriptCollection>(0);
    // With a collection, the item is created by the collection and appended to it, so objectClass
    // is not used on this path.
    return InsertItem(call, collection, static_cast<qint64>(collection.Items().size()));
}

TScriptValue Add(TScriptCall& call)
{
    TScriptCollection& collection = Self(call);
    return TScriptObjectRef(InsertItem(call, collection, static_cast<qint64>(collection.Items().size())));
}

TScriptValue Insert(TScriptCall& call)
{
    return TScriptObjectRef(InsertItem(call, Self(call), call.Int(0)));
}

TScriptValue Clear(TScriptCall& call)
{
    Self(call).Clear();
    return {};
}

TScriptValue Delete(TScriptCall& call)
{
    TScriptCollection& collection = Self(call);
    const auto& items = collection.Items();
    // The shared pointer is copied before Remove so the item stays alive long enough to be flagged
    // Freed. Any script reference still held to it then fails on its next use.
    const std::shared_ptr<TScriptCollectionItem> item =
        items[static_cast<size_t>(call.ListIndex(call.Int(0), static_cast<qsizetype>(items.size())))];
    collection.Remove(*item);
    item->Freed = true;
    return {};
}

TScriptValue FindItemID(TScriptCall& call)
{
    // Linear search in collection order; the first item with the ID wins, and nil is returned when
    // none has it.
    for (const auto& item : Self(call).Items()) {
        if (item->ID == call.Int(0))
            return TScriptObjectRef(item);
    }
    return TScriptObjectRef();
}

TScriptValue GetCount(TScriptCall& call)
{
    return qint64(Self(call).Items().size());
}

TScriptValue GetItem(TScriptCall& call)
{
    const auto& items = Self(call).Items();
    return TScriptObjectRef(items[static_cast<size_t>(call.ListIndex(call.Int(0), static_cast<qsizetype>(items.size())))]);
}

TScriptValue GetCollection(TScriptCall& call)
{
    // Gives nil for a free-standing item and once the collection itself no longer exists.
    return TScriptObjectRef(SelfItem(call).Collection.lock());
}

TScriptValue GetID(TScriptCall& call)
{
    return SelfItem(call).ID;
}

TScriptValue GetIndex(TScriptCall& call)
{
    TScriptCollectionItem& item = SelfItem(call);
    const std::shared_ptr<TScriptCollection> collection = item.Collection.lock();
    return qint64(collection ? collection->IndexOf(item) : -1);
}

TScriptValue SetIndex(TScriptCall& call)
{
    TScriptCollectionItem& item = SelfItem(call);
    const std::shared_ptr<TScriptCollection> collection = item.Collection.lock();
    if (!collection)
        call.Fail("Položka nepatří do žádné kolekce");
    const qsizetype count = static_cast<qsizetype>(collection->Items().size());
    // The target is bounded by the count itself, unlike InsertItem, because the item only moves
    // among positions that already exist.
    collection->Move(collection->IndexOf(item), call.ListIndex(call.Int(0), count));
    return {};
}

// An item without a name of its own shows its class name, as the classic item does.
TScriptValue GetDisplayName(TScriptCall& call)
{
    const TScriptCollectionItem& item = SelfItem(call);
    return item.DisplayName.isEmpty() ? item.Class().Name() : item.DisplayName;
}

TScriptValue SetDisplayName(TScriptCall& call)
{
    SelfItem(call).DisplayName = call.Str(0);
    return {};
}

} // namespace

void RegisterCollectionRoutines(TScriptLibrary& library, TScriptClass& persistent)
{
    TScriptClass& item = library.AddClass("TCollectionItem", &persistent);
    // The alias must exist before the TCollection constructor below, whose declaration names
    // TCollectionItemClass as its parameter type.
    library.AddAlias("TCollectionItemClass", item.RefType);
    TScriptClass& collection = library.AddClass("TCollection", &persistent);

    library.SetConstructor(collection, "procedure Create(ItemClass: TCollectionItemClass)", NewCollection);
    library.AddMethod(collection, "function Add: TCollectionItem", Add);
    library.AddMethod(collection, "function Insert(Index: Integer): TCollectionItem", Insert);
    library.AddMethod(collection, "procedure Clear", Clear);
    library.AddMethod(collection, "procedure Delete(Index: Integer)", Delete);
    library.AddMethod(collection, "function FindItemID(ID: Integer): TCollectionItem", FindItemID);
    library.AddProperty(collection, "Count: Integer", GetCount, nullptr);
    library.AddProperty(collection, "Items[Index: Integer]: TCollectionItem", GetItem, nullptr, true);

    library.SetConstructor(item, "procedure Create(Collection: TCollection)", NewCollectionItem);
    library.AddProperty(item, "Collection: TCollection", GetCollection, nullptr);
    library.AddProperty(item, "ID: Integer", GetID, nullptr);
    library.AddProperty(item, "Index: Integer", GetIndex, SetIndex);
    library.AddProperty(item, "DisplayName: string", GetDisplayName, SetDisplayName);
}
