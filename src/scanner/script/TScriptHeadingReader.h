#pragma once

#include "TScriptSignature.h"
#include "TScriptToken.h"

#include <functional>
#include <vector>

// Reads routine headings and property declarations from tokens, for the
// library's declarations and the script's own routines alike:
//   procedure Name(const A, B: string; var C: Integer; D: Integer = 1)
//   function Name(...): Type
//   Name[Index: Integer]: Type            (a property)
// Parameter types are names (resolved by the caller) or "array of const";
// defaults are literals. Throws TScriptCompileError.
class TScriptHeadingReader
{
public:
    using TTypeResolver = std::function<const TScriptType*(const TScriptToken& name)>;

    TScriptHeadingReader(const std::vector<TScriptToken>& tokens, size_t& position, TTypeResolver resolveType,
                         const TScriptType* arrayOfConst);

    // From "procedure"/"function" up to (not including) the ";" after the heading.
    TScriptSignature ReadHeading();
    TScriptProperty ReadProperty();

private:
    std::vector<TScriptParam> ReadParams(const char* closing);
    const TScriptType* ReadTypeName();
    TScriptValue ReadDefault(const TScriptType& type);
    QString ReadIdentifier();
    void Expect(const char* symbol);
    const TScriptToken& Current() const { return FTokens[FPosition]; }
    [[noreturn]] void Fail(const TScriptToken& at, const QString& format, const QVariantList& arguments) const;

    const std::vector<TScriptToken>& FTokens;
    size_t& FPosition;
    TTypeResolver FResolveType;
    const TScriptType* FArrayOfConst;
};
