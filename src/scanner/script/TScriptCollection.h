#pragma once

#include "TScriptObject.h"

#include <QString>
#include <memory>
#include <vector>

class TScriptCollection;

// An item of a script's TCollection. It knows its collection only weakly:
// the collection owns its items, not the other way round.
class TScriptCollectionItem : public TScriptObject
{
public:
    explicit TScriptCollectionItem(const TScriptClass& objectClass);

    std::weak_ptr<TScriptCollection> Collection;
    qint64 ID = 0;
    QString DisplayName;

    // Freeing an item takes it out of its collection.
    void Release() override;
};

// The script's TCollection: an ordered list of items, each with an ID that
// stays unique within the collection.
class TScriptCollection : public TScriptObject, public std::enable_shared_from_this<TScriptCollection>
{
public:
    explicit TScriptCollection(const TScriptClass& objectClass, const TScriptClass& itemClass);

    const TScriptClass& ItemClass() const { return FItemClass; }
    const std::vector<std::shared_ptr<TScriptCollectionItem>>& Items() const { return FItems; }

    // Puts a new item at index (0..Count) and gives it the next ID.
    std::shared_ptr<TScriptCollectionItem> Insert(qsizetype index);
    // Takes the item out without freeing it.
    void Remove(const TScriptCollectionItem& item);
    qsizetype IndexOf(const TScriptCollectionItem& item) const;
    void Move(qsizetype from, qsizetype to);
    // Frees every item, as freeing a collection frees what it owns.
    void Clear();

    void Release() override;

private:
    const TScriptClass& FItemClass;
    std::vector<std::shared_ptr<TScriptCollectionItem>> FItems;
    qint64 FNextID = 0;
};
