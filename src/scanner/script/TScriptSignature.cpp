/*
 * Counts a heading's required parameters and compares two headings, as a forward declaration and
 * its body need.
 */
#include "TScriptSignature.h"

int TScriptSignature::RequiredCount() const
{
    int count = 0;
    // Counts every parameter without a default, wherever it stands in the list.
    for (const TScriptParam& param : Params)
        count += param.HasDefault ? 0 : 1;
    return count;
}

bool TScriptSignature::SameAs(const TScriptSignature& other) const
{
    if (Result != other.Result || Params.size() != other.Params.size())
        return false;
    for (size_t i = 0; i < Params.size(); ++i) {
        const TScriptParam& a = Params[i];
        const TScriptParam& b = other.Params[i];
        // Names compare ignoring case and types by identity; defaults are not compared.
        if (a.Name.compare(b.Name, Qt::CaseInsensitive) != 0 || a.Type != b.Type || a.Mode != b.Mode)
            return false;
    }
    return true;
}
