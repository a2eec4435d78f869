/*
 * Keeps an ordered list of script items whose lifetime the collection owns through shared
 * pointers, while each item points back only weakly. Insert stamps each item with the next value
 * of a counter that only grows, so IDs are never reused after removal. Freeing an item removes it
 * through its back link; freeing the collection clears every item, cuts each back link and marks
 * each item freed. Insert uses weak_from_this, so the back link is empty unless the collection
 * itself is held by a shared_ptr.
 */
#include "TScriptCollection.h"

#include <algorithm>

TScriptCollectionItem::TScriptCollectionItem(const TScriptClass& objectClass)
    : TScriptObject(objectClass)
{
}

void TScriptCollectionItem::Release()
{
    // The lock gives null once the collection is destroyed or after Remove or Clear reset the
    // link, so releasing such an item does nothing.
    if (const std::shared_ptr<TScriptCollection> collection = Collection.lock())
        collection->Remove(*this);
}

TScriptCollection::TScriptCollection(const TScriptClass& objectClass, const TScriptClass& itemClass)
    : TScriptObject(objectClass), FItemClass(itemClass)
{
}

std::shared_ptr<TScriptCollectionItem> TScriptCollection::Insert(qsizetype index)
{
    auto item = std::make_shared<TScriptCollectionItem>(FItemClass);
    item->Collection = weak_from_this();
    // After three inserts (IDs 0, 1, 2) and the removal of ID 1, the next insert still gets 3.
    item->ID = FNextID++;
    // The index is not checked here, so the caller must keep it within 0..Count.
    FItems.insert(FItems.begin() + index, item);
    return item;
}

void TScriptCollection::Remove(const TScriptCollectionItem& item)
{
    // The item is found by object identity, not by its ID.
    const qsizetype index = IndexOf(item);
    if (index < 0)
        return;
    // The link is cut while the vector still holds the item; once erased, the vector's reference
    // is gone.
    FItems[static_cast<size_t>(index)]->Collection.reset();
    FItems.erase(FItems.begin() + index);
}

qsizetype TScriptCollection::IndexOf(const TScriptCollectionItem& item) const
{
    const auto found = std::find_if(FItems.begin(), FItems.end(),
                                    [&item](const auto& candidate) { return candidate.get() == &item; });
    return found == FItems.end() ? -1 : found - FItems.begin();
}

void TScriptCollection::Move(qsizetype from, qsizetype to)
{
    // The pointer is copied first so the item outlives the erase; 'to' indexes the shortened list,
    // so Move(0, 2) on [A, B, C] gives [B, C, A].
    std::shared_ptr<TScriptCollectionItem> item = FItems[static_cast<size_t>(from)];
    FItems.erase(FItems.begin() + from);
    FItems.insert(FItems.begin() + to, std::move(item));
}

void TScriptCollection::Clear()
{
    for (const std::shared_ptr<TScriptCollectionItem>& item : FItems) {
        item->Collection.reset();
        item->Freed = true;
    }
    FItems.clear();
}

void TScriptCollection::Release()
{
    Clear();
}
