#include "TScriptCall.h"

#include "TScriptRun.h"

TScriptCall::TScriptCall(TScriptRun& run, const TScriptNode& at, TScriptObject* self, TScriptValue* const* arguments)
    : Run(run), At(at), FSelf(self), FArguments(arguments)
{
}

TScriptValue TScriptCall::Text(QString text) const
{
    Run.CheckLength(At, text.size());
    Run.Charge(At, text.size());
    return text;
}

void TScriptCall::Fail(const QString& format, const QVariantList& arguments) const
{
    Run.Fail(At, format, arguments);
}
