#pragma once

#include "map/MapObject.h"
#include "map/MapViewport.h"

#include <QHash>
#include <memory>
#include <vector>

// The map's objects in the order they were added, with an index by
// lower-cased name: the watch list asks for a name on every scan cycle, with
// thousands of objects listed. Objects change only through the list, so the
// index stays true.
class TMapObjectList
{
public:
    using TItems = std::vector<std::unique_ptr<TMapObject>>;

    const TMapObject* Add(TMapObject object);
    // The first object in list order that matches: an empty name or caption
    // and an undefined coordinate match anything; texts compare without
    // regard to letter case, coordinates exactly; moAll matches any kind.
    const TMapObject* Find(const QString& name, const QString& caption = QString(),
        double latDec = kGeodesyFailure, double lonDec = kGeodesyFailure, TMapObjectKind kind = moAll) const;
    bool Delete(const TMapObject* object);
    // moAll empties the list; any other kind removes the objects of that kind.
    void Clear(TMapObjectKind kind);
    bool SetPosition(const TMapObject* object, double latDec, double lonDec);
    bool SetVisibility(const TMapObject* object, bool visible);
    // Every object gets its pixel in the view (undefined without a position).
    void Place(const TMapViewport& view);

    const TItems& Items() const { return FItems; }
    int Count() const { return int(FItems.size()); }

private:
    TMapObject* Editable(const TMapObject* object);
    void RebuildIndex();

    TItems FItems;
    QHash<QString, std::vector<TMapObject*>> FByName;
};
