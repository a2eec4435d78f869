/*
 * Reads routine headings and property declarations by recursive descent over a token vector it
 * does not own. The position is held by reference, so the caller sees exactly how far the reader
 * got and continues from there. ReadHeading and ReadProperty both hand parameter lists to
 * ReadParams, which reads each group's names, then its type through ReadTypeName and an optional
 * literal default through ReadDefault. Type names go through the caller's resolver, except "array
 * of const", which maps to the type passed in. Every mismatch throws a compile error at the token
 * where it was found.
 */
#include "TScriptHeadingReader.h"

#include "TScriptCompileError.h"
#include "TScriptType.h"

TScriptHeadingReader::TScriptHeadingReader(const std::vector<TScriptToken>& tokens, size_t& position,
                                           TTypeResolver resolveType, const TScriptType* arrayOfConst)
    : FTokens(tokens), FPosition(position), FResolveType(std::move(resolveType)), FArrayOfConst(arrayOfConst)
{
}

void TScriptHeadingReader::Fail(const TScriptToken& at, const QString& format, const QVariantList& arguments) const
{
    throw TScriptCompileError{TScriptMessage{at.Line, at.Column, format, arguments}};
}

void TScriptHeadingReader::Expect(const char* symbol)
{
    if (!Current().IsSymbol(symbol))
        Fail(Current(), "Očekáváno \"%s\", nalezeno \"%s\"", {QString::fromLatin1(symbol), Current().Display()});
    ++FPosition;
}

QString TScriptHeadingReader::ReadIdentifier()
{
    if (Current().Kind != TScriptTokenKind::Identifier)
        Fail(Current(), "Očekáván identifikátor, nalezeno \"%s\"", {Current().Display()});
    return FTokens[FPosition++].Text;
}

const TScriptType* TScriptHeadingReader::ReadTypeName()
{
    // "array of const" is the only array form accepted; any other element type fails at the token
    // after "of".
    if (Current().IsKeyword("array")) {
        ++FPosition;
        if (!Current().IsKeyword("of"))
            Fail(Current(), "Očekáváno \"%s\", nalezeno \"%s\"", {QStringLiteral("of"), Current().Display()});
        ++FPosition;
        if (!Current().IsKeyword("const"))
            Fail(Current(), "Podporováno je jen pole \"array of const\"", {});
        ++FPosition;
        return FArrayOfConst;
    }
    if (Current().Kind != TScriptTokenKind::Identifier)
        Fail(Current(), "Očekáván název typu, nalezeno \"%s\"", {Current().Display()});
    // The resolver decides what an unknown name gives: the library's heading resolver throws,
    // while its property resolver returns null.
    return FResolveType(FTokens[FPosition++]);
}

TScriptValue TScriptHeadingReader::ReadDefault(const TScriptType& type)
{
    // Taken before the optional minus, so a bad default is reported at the sign when there is one.
    const TScriptToken& at = Current();
    bool negative = false;
    if (at.IsSymbol("-")) {
        negative = true;
        ++FPosition;
    }
    // The value token is taken whatever it is; a mismatch still fails at the position saved above.
    const TScriptToken& token = FTokens[FPosition++];
    // For example "-5" gives -5 for an Integer parameter, and gives -5.0 for a Double one.
    if (token.Kind == TScriptTokenKind::Integer && type.Kind == TScriptTypeKind::Integer)
        return negative ? -token.IntValue : token.IntValue;
    if ((token.Kind == TScriptTokenKind::Integer || token.Kind == TScriptTokenKind::Real)
        && type.Kind == TScriptTypeKind::Real) {
        const double value = token.Kind == TScriptTokenKind::Integer ? static_cast<double>(token.IntValue) : token.RealValue;
        return negative ? -value : value;
    }
    if (!negative && token.Kind == TScriptTokenKind::String && type.Kind == TScriptTypeKind::String)
        return token.Text;
    // A Char default must be a one-character string and is stored as its UTF-16 code.
    if (!negative && token.Kind == TScriptTokenKind::String && type.Kind == TScriptTypeKind::Char
        && token.Text.size() == 1)
        return qint64(token.Text.at(0).unicode());
    // Boolean defaults are the identifiers True and False in any case, stored as 1 and 0.
    if (!negative && token.Kind == TScriptTokenKind::Identifier && type.Kind == TScriptTypeKind::Boolean) {
        if (token.Text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return qint64(1);
        if (token.Text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return qint64(0);
    }
    // Every other pairing fails, such as a string given for an Integer or a minus sign before a
    // string.
    Fail(at, "Výchozí hodnota parametru musí být konstanta typu \"%s\"", {type.Name});
}

std::vector<TScriptParam> TScriptHeadingReader::ReadParams(const char* closing)
{
    std::vector<TScriptParam> params;
    for (;;) {
        TScriptParamMode mode = TScriptParamMode::Value;
        if (Current().IsKeyword("const")) {
            mode = TScriptParamMode::Const;
            ++FPosition;
        } else if (Current().IsKeyword("var")
                   || (Current().Kind == TScriptTokenKind::Identifier
                       && Current().Text.compare(QLatin1String("out"), Qt::CaseInsensitive) == 0
                       && FTokens[FPosition + 1].Kind == TScriptTokenKind::Identifier)) {
            mode = TScriptParamMode::Var;
            ++FPosition;
        }
        // All names in one group share the mode, the type and the default.
        std::vector<QString> names{ReadIdentifier()};
        while (Current().IsSymbol(",")) {
            ++FPosition;
            names.push_back(ReadIdentifier());
        }
        Expect(":");
        const TScriptType* type = ReadTypeName();
        TScriptParam param;
        param.Type = type;
        param.Mode = mode;
        if (Current().IsSymbol("=")) {
            ++FPosition;
            // A default is allowed only for a single-name group that is not var; const parameters
            // may have one.
            if (mode == TScriptParamMode::Var || names.size() > 1)
                Fail(Current(), "Výchozí hodnotu může mít jen jeden parametr předávaný hodnotou", {});
            param.HasDefault = true;
            param.Default = ReadDefault(*type);
        } else if (!params.empty() && params.back().HasDefault) {
            Fail(Current(), "Parametr bez výchozí hodnoty nemůže následovat po parametru s výchozí hodnotou", {});
        }
        // The same parameter is copied once per name, and only its name changes.
        for (const QString& name : names) {
            param.Name = name;
            params.push_back(param);
        }
        // A ";" starts another group; anything else ends the list and must be the closing symbol.
        if (!Current().IsSymbol(";"))
            break;
        ++FPosition;
    }
    Expect(closing);
    return params;
}

TScriptSignature TScriptHeadingReader::ReadHeading()
{
    const bool isFunction = Current().IsKeyword("function");
    if (!isFunction && !Current().IsKeyword("procedure"))
        Fail(Current(), "Očekáváno \"%s\", nalezeno \"%s\"", {QStringLiteral("procedure"), Current().Display()});
    ++FPosition;
    TScriptSignature signature;
    signature.Name = ReadIdentifier();
    if (Current().IsSymbol("(")) {
        ++FPosition;
        // Empty parentheses give no parameters, the same as leaving them out.
        if (Current().IsSymbol(")"))
            ++FPosition;
        else
            signature.Params = ReadParams(")");
    }
    if (isFunction) {
        Expect(":");
        signature.Result = ReadTypeName();
        // Checked by pointer, since ReadTypeName returns FArrayOfConst itself for that form.
        if (signature.Result == FArrayOfConst)
            Fail(Current(), "Funkce nemůže vracet \"array of const\"", {});
    }
    return signature;
}

TScriptProperty TScriptHeadingReader::ReadProperty()
{
    TScriptProperty property;
    property.Name = ReadIdentifier();
    // An indexed property's index parameters are read like routine parameters, closed by "]".
    if (Current().IsSymbol("[")) {
        ++FPosition;
        property.Index = ReadParams("]");
    }
    Expect(":");
    property.Type = ReadTypeName();
    return property;
}
