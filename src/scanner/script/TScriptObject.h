#pragma once

class TScriptClass;

// An instance of a library class as a script sees it. Objects are shared:
// Free marks the object freed (and lets it drop its content), so a later
// use of any reference to it fails cleanly instead of touching freed memory.
class TScriptObject
{
public:
    explicit TScriptObject(const TScriptClass& objectClass);
    virtual ~TScriptObject() = default;
    TScriptObject(const TScriptObject&) = delete;
    TScriptObject& operator=(const TScriptObject&) = delete;

    const TScriptClass& Class() const { return FClass; }

    // Freed by the script.
    bool Freed = false;
    // Owned by the program (InputSL, ResultSL): a script may not free it.
    bool HostOwned = false;

    // Drops the content when the script frees the object.
    virtual void Release() {}

private:
    const TScriptClass& FClass;
};
