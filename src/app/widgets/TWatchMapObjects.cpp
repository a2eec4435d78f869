/*
 * Adapts IWatchMapObjects to TSimpleOsmMap, finding each object by its name. BeginUpdate and
 * EndUpdate nest: map-object repainting is switched off on the first Begin and back on only when
 * the count returns to zero. An End without a matching Begin is ignored.
 */
#include "TWatchMapObjects.h"

#include "map/widgets/TSimpleOsmMap.h"

TWatchMapObjects::TWatchMapObjects(TSimpleOsmMap& map)
    : FMap(map)
{
}

void TWatchMapObjects::BeginUpdate()
{
    if (FUpdates++ == 0)
        FMap.DisableMapObjectsRepaint();
}

void TWatchMapObjects::EndUpdate()
{
    if (FUpdates > 0 && --FUpdates == 0)
        FMap.EnableMapObjectsRepaint();
}

void TWatchMapObjects::AddPoint(const QString& name, double latitude, double longitude, const TMapPointLook& look)
{
    // A point with an image path is added as a picture. If there is no path, or AddMapObject
    // returns false for the image, a coloured dot of look.Size is added instead.
    if (!look.ImagePath.isEmpty()
        && FMap.AddMapObject(name, latitude, longitude, look.ImagePath, name, true, mokGeneral))
        return;
    FMap.AddMapObject(name, latitude, longitude, name, look.Color, true, look.Size, mokGeneral);
}

bool TWatchMapObjects::Exists(const QString& name) const
{
    return FMap.FindMapObject(name) != nullptr;
}

bool TWatchMapObjects::IsVisible(const QString& name) const
{
    const TMapObject* object = FMap.FindMapObject(name);
    return object && object->Visible;
}

bool TWatchMapObjects::SetVisible(const QString& name, bool visible)
{
    // The result of the name lookup goes straight to the map, and the return value is the map's.
    return FMap.SetMapObjectVisibility(FMap.FindMapObject(name), visible);
}

void TWatchMapObjects::Delete(const QString& name)
{
    FMap.DeleteMapObject(FMap.FindMapObject(name));
}

void TWatchMapObjects::ClearGeneralObjects()
{
    FMap.ClearMapObjectList(mokGeneral);
}
