#pragma once

#include "map/MapObjectFile.h"

#include <QFile>
#include <QList>

// What "Uložit" of a point or drawing list does: the files noted for
// deletion go, then every object is saved, one without a file into a new one
// named after it.
template <typename TObject>
void SaveObjectFiles(QList<TObject>& objects, const QStringList& deleted, const QString& folder,
    const QString& extension)
{
    for (const QString& file : deleted)
        QFile::remove(file);
    for (TObject& object : objects)
        object.SaveToFile(
            object.NazevSouboru.isEmpty() ? NewObjectFileName(folder, object.Nazev, extension) : QString());
}

// Every valid object of the folder's files.
template <typename TObject>
QList<TObject> LoadObjectFiles(const QString& folder, const QString& extension)
{
    QList<TObject> objects;
    for (const QString& path : ObjectFiles(folder, extension)) {
        TObject object;
        if (object.LoadFromFile(path) && object.IsValid())
            objects << object;
    }
    return objects;
}
