#pragma once

class TScriptClass;
class TScriptLibrary;

// TCollection and TCollectionItem (with the class reference TCollectionItemClass).
void RegisterCollectionRoutines(TScriptLibrary& library, TScriptClass& persistent);
