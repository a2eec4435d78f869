/*
 * Owns the map objects and keeps an index by lowercased name beside the owning list. FItems holds
 * the objects on the heap, so the raw pointers in FByName and those handed out stay valid while
 * the vector grows. Add, Delete and Clear keep both containers in step. Find uses the index when a
 * name is given. Editable, SetPosition and SetVisibility accept only pointers found in the index.
 * Place writes every object's pixel for a view.
 */
#include "TMapObjectList.h"

#include <algorithm>

namespace {

QString Key(const QString& name)
{
    // Lowercasing the key makes name lookup case-insensitive.
    return name.toLower();
}

bool Matches(const TMapObject& object, const QString& caption, double latDec, double lonDec, TMapObjectKind kind)
{
    // An empty caption, kGeodesyFailure coordinates and moAll each match anything. Given
    // coordinates must be exactly equal.
    return (kind == moAll || object.Kind == kind)
        && (caption.isEmpty() || object.Caption().compare(caption, Qt::CaseInsensitive) == 0)
        && (latDec == kGeodesyFailure || object.LatDec() == latDec)
        && (lonDec == kGeodesyFailure || object.LonDec() == lonDec);
}

} // namespace

const TMapObject* TMapObjectList::Add(TMapObject object)
{
    FItems.push_back(std::make_unique<TMapObject>(std::move(object)));
    TMapObject* added = FItems.back().get();
    // Appending keeps each name's bucket in list order.
    FByName[Key(added->Name())].push_back(added);
    return added;
}

const TMapObject* TMapObjectList::Find(
    const QString& name, const QString& caption, double latDec, double lonDec, TMapObjectKind kind) const
{
    // With a name, only that name's bucket is searched, and an unknown name gives null at once.
    if (!name.isEmpty()) {
        // Entries of one name are kept in list order.
        const auto found = FByName.constFind(Key(name));
        if (found == FByName.constEnd())
            return nullptr;
        for (const TMapObject* object : *found)
            if (Matches(*object, caption, latDec, lonDec, kind))
                return object;
        return nullptr;
    }
    // Without a name, every object is scanned and the first match in list order is returned.
    for (const auto& object : FItems)
        if (Matches(*object, caption, latDec, lonDec, kind))
            return object.get();
    return nullptr;
}

bool TMapObjectList::Delete(const TMapObject* object)
{
    const auto found
        = std::find_if(FItems.begin(), FItems.end(), [&](const auto& item) { return item.get() == object; });
    if (found == FItems.end())
        return false;
    // The name is read before erasing, since erasing destroys the object.
    const QString key = Key(object->Name());
    std::vector<TMapObject*>& named = FByName[key];
    std::erase(named, object);
    // Empty buckets are dropped, so the index holds no keys without objects.
    if (named.empty())
        FByName.remove(key);
    FItems.erase(found);
    return true;
}

void TMapObjectList::Clear(TMapObjectKind kind)
{
    if (kind == moAll)
        FItems.clear();
    else
        std::erase_if(FItems, [&](const auto& item) { return item->Kind == kind; });
    // The index is rebuilt from the objects left, since it may hold pointers to the erased ones.
    RebuildIndex();
}

void TMapObjectList::RebuildIndex()
{
    FByName.clear();
    for (const auto& item : FItems)
        FByName[Key(item->Name())].push_back(item.get());
}

TMapObject* TMapObjectList::Editable(const TMapObject* object)
{
    if (!object)
        return nullptr;
    // The object is looked up under its current name, and the pointer must be in that bucket. Only
    // then is the const removed.
    const auto found = FByName.constFind(Key(object->Name()));
    if (found == FByName.constEnd() || std::find(found->begin(), found->end(), object) == found->end())
        return nullptr;
    return const_cast<TMapObject*>(object);
}

bool TMapObjectList::SetPosition(const TMapObject* object, double latDec, double lonDec)
{
    TMapObject* editable = Editable(object);
    // False for a pointer not in the list, or when the object's own SetPosition refuses the
    // position.
    return editable && editable->SetPosition(latDec, lonDec);
}

bool TMapObjectList::SetVisibility(const TMapObject* object, bool visible)
{
    TMapObject* editable = Editable(object);
    if (!editable)
        return false;
    editable->Visible = visible;
    return true;
}

void TMapObjectList::Place(const TMapViewport& view)
{
    // Hidden objects are placed too, so their pixels are current when they are shown again.
    for (const auto& item : FItems) {
        const QPoint pixel = view.PixelOfPlane(item->PlaneX(), item->PlaneY());
        item->X = pixel.x();
        item->Y = pixel.y();
    }
}
