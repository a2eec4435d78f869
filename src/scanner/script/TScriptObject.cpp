/*
 * Binds a new object to its library class; both flags start false.
 */
#include "TScriptObject.h"

TScriptObject::TScriptObject(const TScriptClass& objectClass)
    : FClass(objectClass)
{
}
