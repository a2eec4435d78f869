#pragma once

#include <QString>

// The object with its object name set, so that a window's controls can be
// made and named in one expression.
template <typename T>
T* Named(T* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}
