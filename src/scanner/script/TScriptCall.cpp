/*
 * Implements the checked helpers of a library call. Text results are length-checked and charged to
 * the budget, object arguments must exist and not be freed, and list indexes must lie in range.
 * Every failure goes through the run's Fail, reported at the call's node.
 */
#include "TScriptCall.h"

#include "TScriptObject.h"
#include "TScriptRun.h"

TScriptCall::TScriptCall(TScriptRun& run, const TScriptNode& at, TScriptObject* self, TScriptValue* const* arguments)
    : Run(run), At(at), FSelf(self), FArguments(arguments)
{
}

TScriptValue TScriptCall::Text(QString text) const
{
    // The length check comes before the charge, so oversized text fails without being charged.
    Run.CheckLength(At, text.size());
    Run.Charge(At, text.size());
    return text;
}

void TScriptCall::Fail(const QString& format, const QVariantList& arguments) const
{
    Run.Fail(At, format, arguments);
}

TScriptObject& TScriptCall::Object(int index) const
{
    // A nil argument and a freed object fail with different messages.
    const TScriptObjectRef& object = ObjectOf(*FArguments[index]);
    if (!object)
        Fail("Objekt neexistuje (nil)");
    if (object->Freed)
        Fail("Objekt již byl uvolněn");
    return *object;
}

int TScriptCall::ListIndex(qint64 index, qint64 count) const
{
    if (index < 0 || index >= count)
        Fail("Index seznamu mimo rozsah (%d)", {index});
    // After the check, index lies between 0 and count - 1.
    return static_cast<int>(index);
}
