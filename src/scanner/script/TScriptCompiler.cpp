/*
 * Compiles Pascal-like script source into a TScriptProgram tree by recursive descent over the
 * lexer's tokens, checking and converting types as each node is built. Compile resets the parser
 * state, tokenizes, reads the declarations and then the main block. Every error is thrown by Fail
 * as a TScriptCompileError, and Compile turns it into one message and a null program. The parse
 * shares the token cursor FPos, the global scope FGlobals, the current routine context FContext
 * (locals, loop and except depth) and the node counter FCodeIndex. Node stamps each node with its
 * position, number and expression height, Coerce adds conversions, and Fold evaluates constant
 * subtrees at compile time.
 */
#include "TScriptCompiler.h"

#include "TScriptClass.h"
#include "TScriptCompileError.h"
#include "TScriptHeadingReader.h"
#include "TScriptLexer.h"
#include "TScriptLibrary.h"
#include "TScriptRun.h"
#include "TScriptRuntimeError.h"
#include "TScriptType.h"

#include <algorithm>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Deepest nesting of expressions and statements the compiler accepts.
constexpr int kMaxNesting = 128;
// Highest expression tree: a chain such as a + b + c + ... grows the tree
// without nesting the source.
constexpr int kMaxExpressionDepth = 1000;
const char* const kTooDeep = "Příliš hluboké vnoření výrazů nebo příkazů";

// The height of the expression trees among a node's constructor arguments.
template <class T>
int DepthOf(const T&)
{
    // Arguments that are not expressions, such as types, flags or plain pointers, add nothing to
    // the height.
    return 0;
}

template <class T>
int DepthOf(const std::unique_ptr<T>& expr)
{
    // Statement pointers count as 0, so the height measures expression trees only; statement
    // nesting is limited by TNesting instead.
    if constexpr (std::is_base_of_v<TScriptExpr, T>)
        return expr ? expr->Depth : 0;
    else
        return 0;
}

template <class A, class B>
int DepthOf(const std::pair<A, B>& pair)
{
    // Pairs such as the low and high bounds of an in-range take the taller of the two.
    return std::max(DepthOf(pair.first), DepthOf(pair.second));
}

template <class T>
int DepthOf(const std::vector<T>& items)
{
    // A vector takes the height of its tallest item; an empty vector gives 0.
    int depth = 0;
    for (const T& item : items)
        depth = std::max(depth, DepthOf(item));
    return depth;
}

bool IsStringLike(const TScriptType* type)
{
    // Char counts as string-like, so '+' and comparisons accept any mix of Char and String.
    return type->Kind == TScriptTypeKind::String || type->Kind == TScriptTypeKind::Char;
}

bool IsObjectLike(const TScriptType* type)
{
    // Nil counts with classes, so nil can be compared with objects.
    return type->Kind == TScriptTypeKind::Class || type->Kind == TScriptTypeKind::Nil;
}

bool IsInteger(const TScriptType* type)
{
    return type->Kind == TScriptTypeKind::Integer;
}

} // namespace

TScriptCompiler::TNesting::TNesting(TScriptCompiler& compiler)
    : FCompiler(compiler)
{
    // The throw happens inside the constructor, so the destructor never runs; the counter is
    // lowered first so it stays balanced.
    if (++FCompiler.FNesting > kMaxNesting) {
        --FCompiler.FNesting;
        FCompiler.Fail(FCompiler.Current(), kTooDeep);
    }
}

TScriptCompiler::TNesting::~TNesting()
{
    --FCompiler.FNesting;
}

TScriptCompiler::TScriptCompiler(const TScriptLibrary& library)
    : FLibrary(library)
{
}

std::unique_ptr<TScriptProgram> TScriptCompiler::Compile(const QString& source,
                                                         const std::vector<THostVariable>& hostVariables,
                                                         std::vector<TScriptMessage>& messages)
{
    // Every per-compile field is reset, so one compiler object can compile several sources in
    // turn.
    messages.clear();
    FPos = 0;
    FNesting = 0;
    FGlobals.clear();
    FContext = nullptr;
    FCodeIndex = 0;
    try {
        FTokens = TScriptLexer::Tokenize(source);
        CompileProgram(hostVariables);
        // Ownership of the tree passes to the caller and FProgram is left empty.
        return std::move(FProgram);
    } catch (const TScriptCompileError& error) {
        messages.push_back(error.Message);
        FProgram.reset();
        // FContext may point at a TRoutineContext on a stack frame that the throw has unwound, so
        // it must not stay set.
        FContext = nullptr;
        return nullptr;
    }
}

template <class T, class... A>
std::unique_ptr<T> TScriptCompiler::Node(const TScriptToken& at, A&&... arguments)
{
    // The height is one more than the tallest expression argument; a node over a constant (height
    // 1) and a binary node (height 2) gets 3.
    const int depth = 1 + std::max({ 0, DepthOf(arguments)... });
    // The check runs before construction, so a too tall tree fails before the node is built.
    if constexpr (std::is_base_of_v<TScriptExpr, T>)
        CheckDepth(depth, at);
    auto node = std::make_unique<T>(std::forward<A>(arguments)...);
    if constexpr (std::is_base_of_v<TScriptExpr, T>)
        node->Depth = depth;
    node->Line = at.Line;
    node->Column = at.Column;
    // The counter restarts before the main block and before each routine, so numbers increase
    // within one routine's code.
    node->CodeIndex = FCodeIndex++;
    return node;
}

void TScriptCompiler::CheckDepth(int depth, const TScriptToken& at) const
{
    // Left-associative chains such as a + b + c are parsed in a loop and never deepen TNesting, so
    // only this height limit bounds them.
    if (depth > kMaxExpressionDepth)
        Fail(at, kTooDeep);
}

// ---------------------------------------------------------------- tokens

const TScriptToken& TScriptCompiler::Peek(size_t ahead) const
{
    // Reading past the end is clamped to the last token, so peeking further keeps returning it.
    return FTokens[std::min(FPos + ahead, FTokens.size() - 1)];
}

bool TScriptCompiler::TakeSymbol(const char* symbol)
{
    if (!Current().IsSymbol(symbol))
        return false;
    ++FPos;
    return true;
}

bool TScriptCompiler::TakeKeyword(const char* keyword)
{
    if (!Current().IsKeyword(keyword))
        return false;
    ++FPos;
    return true;
}

void TScriptCompiler::ExpectSymbol(const char* symbol)
{
    if (!TakeSymbol(symbol))
        Fail(Current(), "Očekáváno \"%s\", nalezeno \"%s\"", {QString::fromLatin1(symbol), Current().Display()});
}

void TScriptCompiler::ExpectKeyword(const char* keyword)
{
    if (!TakeKeyword(keyword))
        Fail(Current(), "Očekáváno \"%s\", nalezeno \"%s\"", {QString::fromLatin1(keyword), Current().Display()});
}

QString TScriptCompiler::ExpectIdentifier()
{
    if (Current().Kind != TScriptTokenKind::Identifier)
        Fail(Current(), "Očekáván identifikátor, nalezeno \"%s\"", {Current().Display()});
    // The identifier keeps its source spelling; callers lower-case it where they need a lookup
    // key.
    return Take().Text;
}

bool TScriptCompiler::IsIdentifier(const char* lowerName) const
{
    // Matches a name case-insensitively without consuming it; it serves words such as "on" and
    // "exception" that arrive as identifiers, not keywords.
    return Current().Kind == TScriptTokenKind::Identifier
        && Current().Text.compare(QLatin1String(lowerName), Qt::CaseInsensitive) == 0;
}

void TScriptCompiler::Fail(const TScriptToken& at, const QString& format, const QVariantList& arguments) const
{
    // Fail always throws, which is why several functions end with a call to it and no return.
    throw TScriptCompileError{TScriptMessage{at.Line, at.Column, format, arguments}};
}

// ---------------------------------------------------------------- declarations

void TScriptCompiler::CompileProgram(const std::vector<THostVariable>& hostVariables)
{
    // Routine 0 is always the main block; user routines get Number equal to their index in
    // Routines, starting at 1.
    FProgram = std::make_unique<TScriptProgram>();
    auto main = std::make_unique<TScriptRoutine>();
    main->Signature.Name = QStringLiteral("main");
    FProgram->Routines.push_back(std::move(main));

    // Host variables are declared first as read-only globals, so a script cannot redeclare or
    // assign them; HostSlots keeps their slots in the given order.
    for (const THostVariable& host : hostVariables) {
        TSymbol symbol;
        symbol.Kind = TSymbolKind::Variable;
        symbol.Name = host.Name;
        symbol.Type = host.Type;
        symbol.Slot = AddSlot(true, DefaultValue(host.Type));
        symbol.ReadOnly = true;
        FProgram->HostSlots.push_back(symbol.Slot);
        Declare(symbol, true);
    }

    // The program heading is optional and its name is not used.
    if (TakeKeyword("program")) {
        ExpectIdentifier();
        ExpectSymbol(";");
    }
    if (Current().IsKeyword("uses"))
        ParseUses();
    // Declaration sections may come in any order and repeat until some other token appears.
    for (;;) {
        if (Current().IsKeyword("const"))
            ParseConstSection(true);
        else if (Current().IsKeyword("var"))
            ParseVarSection(true);
        else if (Current().IsKeyword("type"))
            ParseTypeSection(true);
        else if (Current().IsKeyword("procedure") || Current().IsKeyword("function"))
            ParseRoutine();
        else
            break;
    }
    // Every forward routine must have received its body before the main block.
    for (const TSymbol& symbol : std::as_const(FGlobals)) {
        if (symbol.Kind == TSymbolKind::Routine && symbol.Forward)
            Fail(symbol.DeclaredAt, "Chybí tělo procedury \"%s\" deklarované jako forward", {symbol.Name});
    }
    // ParseCompound consumes its first token without checking it, so "begin" is verified here.
    if (!Current().IsKeyword("begin"))
        Fail(Current(), "Očekáváno \"%s\", nalezeno \"%s\"", {QStringLiteral("begin"), Current().Display()});
    // The context lives on this stack frame and FContext points at it only while the main block is
    // parsed.
    TRoutineContext context;
    context.Routine = FProgram->Routines.front().get();
    FContext = &context;
    FCodeIndex = 0;
    context.Routine->Body = ParseCompound();
    // The main block must be followed by the closing ".".
    ExpectSymbol(".");
    FContext = nullptr;
}

void TScriptCompiler::ParseUses()
{
    Take();
    do {
        const TScriptToken& at = Current();
        QString name = ExpectIdentifier();
        // For a dotted unit name only the last part is kept, so "a.b" is checked as "b".
        while (TakeSymbol("."))
            name = ExpectIdentifier();
        if (!FLibrary.IsKnownUnit(name.toLower()))
            Fail(at, "Neznámá jednotka \"%s\"", {at.Text});
    } while (TakeSymbol(","));
    ExpectSymbol(";");
}

int TScriptCompiler::AddSlot(bool global, const TScriptValue& init)
{
    // Global slots index GlobalInit; local slots index the current routine's SlotInit, so a local
    // slot needs FContext set.
    std::vector<TScriptValue>& storage = global ? FProgram->GlobalInit : FContext->Routine->SlotInit;
    storage.push_back(init);
    return static_cast<int>(storage.size() - 1);
}

void TScriptCompiler::Declare(TSymbol symbol, bool global)
{
    QHash<QString, TSymbol>& scope = global ? FGlobals : FContext->Locals;
    // Names are keyed lower-case, so declarations differing only in case collide; locals and
    // globals are separate scopes, so a local may shadow a global.
    const QString key = symbol.Name.toLower();
    if (scope.contains(key))
        Fail(symbol.DeclaredAt, "Identifikátor \"%s\" je již deklarován", {symbol.Name});
    scope.insert(key, std::move(symbol));
}

const TScriptCompiler::TSymbol* TScriptCompiler::FindSymbol(const QString& lowerName) const
{
    // Locals are searched before globals; library names are not consulted here.
    if (FContext) {
        const auto local = FContext->Locals.constFind(lowerName);
        if (local != FContext->Locals.constEnd())
            return &local.value();
    }
    const auto global = FGlobals.constFind(lowerName);
    return global == FGlobals.constEnd() ? nullptr : &global.value();
}

const TScriptType* TScriptCompiler::ResolveType(const TScriptToken& name) const
{
    const QString lower = name.Text.toLower();
    // A user symbol hides a library type of the same name; if that symbol is not a type, the
    // lookup fails instead of falling back.
    if (const TSymbol* symbol = FindSymbol(lower)) {
        if (symbol->Kind == TSymbolKind::Type)
            return symbol->Type;
        Fail(name, "\"%s\" není název typu", {name.Text});
    }
    // The library's Void, Nil and ArrayOfConst kinds cannot be named in declarations.
    if (const TScriptType* type = FLibrary.FindType(lower); type && type->Kind != TScriptTypeKind::Void
        && type->Kind != TScriptTypeKind::Nil && type->Kind != TScriptTypeKind::ArrayOfConst)
        return type;
    Fail(name, "Neznámý typ \"%s\"", {name.Text});
}

const TScriptType* TScriptCompiler::ParseTypeName()
{
    if (Current().Kind != TScriptTokenKind::Identifier)
        Fail(Current(), "Očekáván název typu, nalezeno \"%s\" (podporovány jsou jen pojmenované typy)",
             {Current().Display()});
    return ResolveType(Take());
}

TScriptValue TScriptCompiler::ParseConstantValue(const TScriptType* expected, const TScriptType** type)
{
    const TScriptToken& at = Current();
    // With an expected type, brackets can form a set or array-of-const literal and the value is
    // coerced to that type.
    TScriptExprPtr expr = expected ? ParseExpressionFor(expected) : ParseExpression();
    // Fold turns a fully constant subtree into a TConstantExpr; anything still not one reads a
    // variable or makes a call that cannot be folded.
    expr = Fold(std::move(expr), at);
    const auto* constant = dynamic_cast<const TConstantExpr*>(expr.get());
    if (!constant)
        Fail(at, "Očekáván konstantní výraz");
    if (type)
        *type = constant->Type;
    return constant->Value;
}

void TScriptCompiler::ParseConstSection(bool global)
{
    Take();
    do {
        TSymbol symbol;
        symbol.Kind = TSymbolKind::Constant;
        symbol.DeclaredAt = Current();
        symbol.Name = ExpectIdentifier();
        const TScriptType* declared = nullptr;
        if (TakeSymbol(":"))
            declared = ParseTypeName();
        ExpectSymbol("=");
        // "const N = 5" takes Integer from the literal; with ": Real" the value is coerced to 5.0
        // and the declared type replaces the inferred one.
        symbol.Value = ParseConstantValue(declared, &symbol.Type);
        if (declared)
            symbol.Type = declared;
        ExpectSymbol(";");
        Declare(std::move(symbol), global);
    } while (Current().Kind == TScriptTokenKind::Identifier);
}

void TScriptCompiler::ParseVarSection(bool global)
{
    Take();
    do {
        // Name tokens are kept so each variable reports its own position.
        std::vector<TScriptToken> names{Current()};
        ExpectIdentifier();
        while (TakeSymbol(",")) {
            names.push_back(Current());
            ExpectIdentifier();
        }
        ExpectSymbol(":");
        const TScriptType* type = ParseTypeName();
        TScriptValue init = DefaultValue(type);
        if (Current().IsSymbol("=")) {
            // "a, b: Integer = 1" is rejected; an initializer is allowed for one name only.
            if (names.size() > 1)
                Fail(Current(), "Počáteční hodnotu lze dát jen jedné proměnné");
            Take();
            init = ParseConstantValue(type);
        }
        ExpectSymbol(";");
        for (const TScriptToken& name : names) {
            TSymbol symbol;
            symbol.Kind = TSymbolKind::Variable;
            symbol.Name = name.Text;
            symbol.DeclaredAt = name;
            symbol.Type = type;
            symbol.Storage = global ? TScriptStorage::Global : TScriptStorage::Local;
            // Each name gets its own slot, all starting from the same initial value.
            symbol.Slot = AddSlot(global, init);
            Declare(std::move(symbol), global);
        }
    } while (Current().Kind == TScriptTokenKind::Identifier);
}

void TScriptCompiler::ParseTypeSection(bool global)
{
    Take();
    do {
        TSymbol symbol;
        symbol.Kind = TSymbolKind::Type;
        symbol.DeclaredAt = Current();
        symbol.Name = ExpectIdentifier();
        ExpectSymbol("=");
        // An optional "type" after "=" is accepted and ignored, and the right side must name an
        // existing type.
        TakeKeyword("type");
        if (Current().Kind != TScriptTokenKind::Identifier)
            Fail(Current(), "Podporovány jsou jen aliasy pojmenovaných typů, nalezeno \"%s\"", {Current().Display()});
        symbol.Type = ParseTypeName();
        ExpectSymbol(";");
        Declare(std::move(symbol), global);
    } while (Current().Kind == TScriptTokenKind::Identifier);
}

void TScriptCompiler::ParseRoutine()
{
    // The name token is taken before the heading reader moves through the tokens, so later errors
    // point at the routine's name.
    const TScriptToken& nameAt = Peek();
    TScriptHeadingReader reader(FTokens, FPos, [this](const TScriptToken& name) { return ResolveType(name); },
                                FLibrary.ArrayOfConst());
    TScriptSignature signature = reader.ReadHeading();
    ExpectSymbol(";");
    bool forward = false;
    // Each directive must be followed by ";"; only forward changes what happens, the others are
    // accepted and ignored.
    static const QStringList directives{"forward", "overload", "register", "stdcall", "cdecl", "pascal", "inline"};
    while (Current().Kind == TScriptTokenKind::Identifier && directives.contains(Current().Text.toLower())) {
        forward = forward || Current().Text.compare(QLatin1String("forward"), Qt::CaseInsensitive) == 0;
        Take();
        ExpectSymbol(";");
    }

    TScriptRoutine* routine = nullptr;
    const QString key = signature.Name.toLower();
    const auto existing = FGlobals.find(key);
    if (existing != FGlobals.end()) {
        // A repeated name is accepted only to complete an earlier forward, the completion must not
        // itself be forward, and SameAs must accept the two headings.
        if (existing->Kind != TSymbolKind::Routine || !existing->Forward || forward)
            Fail(nameAt, "Identifikátor \"%s\" je již deklarován", {signature.Name});
        if (!existing->Routine->Signature.SameAs(signature))
            Fail(nameAt, "Hlavička \"%s\" se neshoduje s deklarací forward", {signature.Name});
        // The forward's routine object is reused, so calls compiled against the forward already
        // refer to the routine that receives this body.
        existing->Forward = false;
        routine = existing->Routine;
    } else {
        auto created = std::make_unique<TScriptRoutine>();
        created->Number = static_cast<int>(FProgram->Routines.size());
        created->Signature = signature;
        routine = created.get();
        FProgram->Routines.push_back(std::move(created));
        TSymbol symbol;
        symbol.Kind = TSymbolKind::Routine;
        symbol.Name = signature.Name;
        symbol.DeclaredAt = nameAt;
        symbol.Routine = routine;
        symbol.Forward = forward;
        Declare(std::move(symbol), true);
    }
    // A forward declaration stops here, before parameters, slots and body are set up.
    if (forward)
        return;

    TRoutineContext context;
    context.Routine = routine;
    FContext = &context;
    FCodeIndex = 0;
    // Parameters are declared before local sections, so a local with a parameter's name fails as a
    // duplicate.
    DeclareParameters(*routine);
    for (;;) {
        if (Current().IsKeyword("const"))
            ParseConstSection(false);
        else if (Current().IsKeyword("var"))
            ParseVarSection(false);
        else if (Current().IsKeyword("type"))
            ParseTypeSection(false);
        else if (Current().IsKeyword("procedure") || Current().IsKeyword("function"))
            Fail(Current(), "Vnořené procedury a funkce nejsou podporovány");
        else
            break;
    }
    if (!Current().IsKeyword("begin"))
        Fail(Current(), "Očekáváno \"%s\", nalezeno \"%s\"", {QStringLiteral("begin"), Current().Display()});
    routine->Body = ParseCompound();
    ExpectSymbol(";");
    FContext = nullptr;
}

void TScriptCompiler::DeclareParameters(TScriptRoutine& routine)
{
    // Var parameters are numbered in a separate reference space from 0, while value and const
    // parameters take local slots; for (a: Integer; var b: string; c: Real) ParamSlots is [0, 0,
    // 1] with b's 0 in the reference space.
    routine.SlotInit.clear();
    routine.ParamSlots.clear();
    routine.RefCount = 0;
    // Parameters have no token of their own here, so each reports the position just after the
    // heading.
    const TScriptToken& at = Current();
    for (const TScriptParam& param : routine.Signature.Params) {
        TSymbol symbol;
        symbol.Kind = TSymbolKind::Variable;
        symbol.Name = param.Name;
        symbol.DeclaredAt = at;
        symbol.Type = param.Type;
        if (param.Mode == TScriptParamMode::Var) {
            symbol.Storage = TScriptStorage::Ref;
            symbol.Slot = routine.RefCount++;
        } else {
            symbol.Storage = TScriptStorage::Local;
            symbol.Slot = AddSlot(false, DefaultValue(param.Type));
            symbol.ReadOnly = param.Mode == TScriptParamMode::Const;
        }
        routine.ParamSlots.push_back(symbol.Slot);
        Declare(std::move(symbol), false);
    }
    // A function gets an implicit local Result after its parameters, and ResultSlot records its
    // slot for assignments and Exit(value).
    if (routine.Signature.Result) {
        TSymbol result;
        result.Kind = TSymbolKind::Variable;
        result.Name = QStringLiteral("Result");
        result.DeclaredAt = at;
        result.Type = routine.Signature.Result;
        result.Storage = TScriptStorage::Local;
        result.Slot = AddSlot(false, DefaultValue(routine.Signature.Result));
        routine.ResultSlot = result.Slot;
        Declare(std::move(result), false);
    }
}

TScriptValue TScriptCompiler::DefaultValue(const TScriptType* type)
{
    // Kinds not listed, such as Integer, Boolean, Char, Enum and Set, start as integer 0.
    switch (type->Kind) {
    case TScriptTypeKind::Real:
        return 0.0;
    case TScriptTypeKind::String:
        return QString();
    case TScriptTypeKind::Class:
    case TScriptTypeKind::Nil:
        return TScriptObjectRef();
    case TScriptTypeKind::ArrayOfConst:
        return QVariantList();
    case TScriptTypeKind::Void:
    case TScriptTypeKind::ClassRef:
        // Void and ClassRef start as an empty value; a class reference carries no value of its
        // own.
        return {};
    default:
        return qint64(0);
    }
}

// ---------------------------------------------------------------- statements

TScriptStmtPtr TScriptCompiler::ParseCompound()
{
    // The opening token is consumed without a check; callers have already confirmed it is "begin".
    const TScriptToken& at = Take();
    std::vector<TScriptStmtPtr> statements = ParseStatementList({"end"});
    ExpectKeyword("end");
    return Node<TCompoundStmt>(at, std::move(statements));
}

std::vector<TScriptStmtPtr> TScriptCompiler::ParseStatementList(std::initializer_list<const char*> terminators)
{
    std::vector<TScriptStmtPtr> statements;
    // Empty statements are dropped, so "begin ; ; end" gives an empty list.
    auto keep = [&statements](TScriptStmtPtr statement) {
        if (!dynamic_cast<const TEmptyStmt*>(statement.get()))
            statements.push_back(std::move(statement));
    };
    // At least one statement is parsed; before a terminator it comes back empty.
    keep(ParseStatement());
    while (TakeSymbol(";"))
        keep(ParseStatement());
    // The terminator is only checked, not consumed; anything else after the last statement means a
    // missing ";".
    for (const char* terminator : terminators) {
        if (Current().IsKeyword(terminator))
            return statements;
    }
    Fail(Current(), "Očekáváno \";\", nalezeno \"%s\"", {Current().Display()});
}

TScriptStmtPtr TScriptCompiler::ParseStatement()
{
    // Each statement counts one level of nesting for the kMaxNesting limit.
    TNesting nesting(*this);
    const TScriptToken& at = Current();
    if (at.IsKeyword("begin"))
        return ParseCompound();
    if (at.IsKeyword("if"))
        return ParseIf();
    if (at.IsKeyword("case"))
        return ParseCase();
    if (at.IsKeyword("for"))
        return ParseFor();
    if (at.IsKeyword("while"))
        return ParseWhile();
    if (at.IsKeyword("repeat"))
        return ParseRepeat();
    if (at.IsKeyword("try"))
        return ParseTry();
    if (at.IsKeyword("raise"))
        return ParseRaise();
    if (at.Kind == TScriptTokenKind::Identifier)
        return ParseSimpleStatement();
    // Tokens that may follow a statement yield an empty statement, which allows "begin end" and a
    // ";" before end.
    if (at.IsSymbol(";") || at.IsKeyword("end") || at.IsKeyword("until") || at.IsKeyword("else")
        || at.IsKeyword("except") || at.IsKeyword("finally"))
        return Node<TEmptyStmt>(at);
    Fail(at, "Očekáván příkaz, nalezeno \"%s\"", {at.Display()});
}

TScriptStmtPtr TScriptCompiler::ParseSimpleStatement()
{
    const TScriptToken& at = Current();
    const QString lower = at.Text.toLower();
    // inc, dec, exit, break and continue are recognised only when no user symbol has that name, so
    // a variable named exit hides the statement.
    if (!FindSymbol(lower)) {
        if (lower == QLatin1String("inc") || lower == QLatin1String("dec"))
            return ParseIncDec(lower == QLatin1String("dec"));
        if (lower == QLatin1String("exit"))
            return ParseExit();
        if (lower == QLatin1String("break") || lower == QLatin1String("continue")) {
            Take();
            // LoopDepth counts the enclosing loop bodies; 0 means break or continue stand outside
            // any loop.
            if (FContext->LoopDepth == 0)
                Fail(at, "\"%s\" lze použít jen uvnitř cyklu", {at.Text});
            return Node<TFlowStmt>(at, lower == QLatin1String("break") ? TScriptFlow::Break : TScriptFlow::Continue);
        }
    }
    // Assigning to the function's own name sets its result.
    const TScriptRoutine& routine = *FContext->Routine;
    // This form applies only when ":=" follows, so inside the body a bare function name still
    // parses as a recursive call.
    if (routine.ResultSlot >= 0 && lower == routine.Signature.Name.toLower() && Peek().IsSymbol(":=")) {
        Take();
        Take();
        TScriptExprPtr value = ParseExpressionFor(routine.Signature.Result);
        auto result = Node<TVariableExpr>(at, routine.Signature.Result, TScriptStorage::Local, routine.ResultSlot);
        return Node<TAssignStmt>(at, std::move(result), std::move(value));
    }
    TDesignator designator = ParseDesignator();
    // A designator followed by ":=" is an assignment; otherwise it may stand alone only as a call,
    // so a lone variable or property read fails.
    if (Current().IsSymbol(":="))
        return ParseAssignment(std::move(designator), at);
    if (designator.Kind == TDesignator::TKind::Value && designator.IsCall)
        return Node<TCallStmt>(at, std::move(designator.Expr));
    Fail(at, "Očekáváno přiřazení nebo volání procedury");
}

TScriptStmtPtr TScriptCompiler::ParseAssignment(TDesignator target, const TScriptToken& at)
{
    Take();
    switch (target.Kind) {
    case TDesignator::TKind::Value: {
        // IsVariable ensures the target is a storage location rather than a call result or
        // constant.
        if (!target.Expr->IsVariable())
            Fail(at, "Levá strana přiřazení musí být proměnná");
        if (target.ReadOnly)
            Fail(at, "Proměnnou \"%s\" nelze měnit", {target.Name});
        TScriptExprPtr value = ParseExpressionFor(target.Expr->Type);
        auto* concat = dynamic_cast<TConcatExpr*>(value.get());
        const auto* variable = dynamic_cast<const TVariableExpr*>(target.Expr.get());
        // "s := s + a + b" becomes an append of [a, b] onto s instead of rebuilding the whole
        // string.
        if (concat && variable && variable->SameVariable(*concat->Parts.front())) {
            std::vector<TScriptExprPtr> tail;
            for (size_t i = 1; i < concat->Parts.size(); ++i)
                tail.push_back(std::move(concat->Parts[i]));
            return Node<TAppendStmt>(at, std::move(target.Expr), std::move(tail));
        }
        return Node<TAssignStmt>(at, std::move(target.Expr), std::move(value));
    }
    case TDesignator::TKind::CharAt: {
        // Characters can be stored only into a writable string variable, not into a string
        // returned by a property or call.
        if (!target.Expr->IsVariable() || target.ReadOnly)
            Fail(at, "Znak lze přiřadit jen do proměnné typu string");
        TScriptExprPtr value = ParseExpressionFor(FLibrary.Char());
        return Node<TCharAssignStmt>(at, std::move(target.Expr), std::move(target.Index), std::move(value));
    }
    case TDesignator::TKind::Property: {
        // A property assignment becomes a call to its setter with the index arguments followed by
        // the new value, all passed by value.
        if (!target.Property->Setter)
            Fail(at, "Vlastnost \"%s\" je jen pro čtení", {target.Property->Name});
        std::vector<TScriptExprPtr> arguments = std::move(target.IndexArguments);
        arguments.push_back(ParseExpressionFor(target.Property->Type));
        std::vector<bool> byRef(arguments.size(), false);
        auto call = Node<TNativeCallExpr>(at, FLibrary.Void(), target.Property->Setter, std::move(target.Expr),
                                          std::move(arguments), std::move(byRef));
        return Node<TCallStmt>(at, std::move(call));
    }
    // A type on the left side falls through to the common error below.
    case TDesignator::TKind::Type:
        break;
    }
    Fail(at, "Levá strana přiřazení musí být proměnná");
}

TScriptStmtPtr TScriptCompiler::ParseIf()
{
    const TScriptToken& at = Take();
    TScriptExprPtr condition = ParseCondition();
    ExpectKeyword("then");
    TScriptStmtPtr thenPart = ParseStatement();
    TScriptStmtPtr elsePart;
    // The else is taken by the innermost if that is still open, since the nested statement returns
    // before this check.
    if (TakeKeyword("else"))
        elsePart = ParseStatement();
    return Node<TIfStmt>(at, std::move(condition), std::move(thenPart), std::move(elsePart));
}

TScriptStmtPtr TScriptCompiler::ParseCase()
{
    const TScriptToken& at = Take();
    const TScriptToken& selectorAt = Current();
    TScriptExprPtr selector = ParseExpression();
    if (!selector->Type->IsOrdinal())
        Fail(selectorAt, "Výraz v příkazu case musí být ordinálního typu");
    // Integer selectors take Int64 labels, so any 64-bit constant is a label; other ordinals need
    // labels of the selector's own type.
    const TScriptType* labelType = IsInteger(selector->Type) ? FLibrary.Int64() : selector->Type;
    ExpectKeyword("of");
    std::vector<TCaseBranch> branches;
    std::vector<std::pair<qint64, qint64>> seen;
    while (!Current().IsKeyword("else") && !Current().IsKeyword("end")) {
        TCaseBranch branch;
        do {
            const TScriptToken& labelAt = Current();
            const qint64 low = IntOf(ParseConstantValue(labelType));
            const qint64 high = TakeSymbol("..") ? IntOf(ParseConstantValue(labelType)) : low;
            if (high < low)
                Fail(labelAt, "Dolní mez rozsahu je větší než horní");
            // Each label range is checked against every earlier one in all branches: after 1..5, a
            // label 3 fails because 3 <= 5 and 3 >= 1.
            for (const auto& [seenLow, seenHigh] : seen) {
                if (low <= seenHigh && high >= seenLow)
                    Fail(labelAt, "Hodnota se v příkazu case opakuje");
            }
            seen.emplace_back(low, high);
            branch.Ranges.emplace_back(low, high);
        } while (TakeSymbol(","));
        ExpectSymbol(":");
        branch.Statement = ParseStatement();
        branches.push_back(std::move(branch));
        // Without ";" the branch list ends, so only else or end may follow.
        if (!TakeSymbol(";"))
            break;
    }
    TScriptStmtPtr elsePart;
    if (Current().IsKeyword("else")) {
        const TScriptToken& elseAt = Take();
        // The else part may hold several statements up to end, gathered into one compound.
        elsePart = Node<TCompoundStmt>(elseAt, ParseStatementList({"end"}));
    }
    ExpectKeyword("end");
    return Node<TCaseStmt>(at, std::move(selector), std::move(branches), std::move(elsePart));
}

TScriptStmtPtr TScriptCompiler::ParseLoopBody()
{
    // Only the body is inside the loop for break and continue.
    ++FContext->LoopDepth;
    TScriptStmtPtr body = ParseStatement();
    --FContext->LoopDepth;
    return body;
}

TScriptStmtPtr TScriptCompiler::ParseFor()
{
    const TScriptToken& at = Take();
    const TScriptToken& variableAt = Current();
    const TScriptType* type = nullptr;
    // ParseVariable rejects read-only names, so host variables and const parameters cannot drive a
    // for loop.
    TScriptExprPtr variable = ParseVariable(&type);
    if (!type->IsOrdinal())
        Fail(variableAt, "Řídicí proměnná cyklu for musí být ordinálního typu");
    ExpectSymbol(":=");
    // Both bounds are coerced to the control variable's type.
    TScriptExprPtr from = ParseExpressionFor(type);
    const bool down = Current().IsKeyword("downto");
    if (!down)
        ExpectKeyword("to");
    else
        Take();
    TScriptExprPtr to = ParseExpressionFor(type);
    ExpectKeyword("do");
    TScriptStmtPtr body = ParseLoopBody();
    return Node<TForStmt>(at, std::move(variable), std::move(from), std::move(to), down, std::move(body));
}

TScriptStmtPtr TScriptCompiler::ParseWhile()
{
    const TScriptToken& at = Take();
    TScriptExprPtr condition = ParseCondition();
    ExpectKeyword("do");
    TScriptStmtPtr body = ParseLoopBody();
    return Node<TWhileStmt>(at, std::move(condition), std::move(body));
}

TScriptStmtPtr TScriptCompiler::ParseRepeat()
{
    const TScriptToken& at = Take();
    // The repeat body is a statement list that needs no begin/end; the until condition is outside
    // the loop depth.
    ++FContext->LoopDepth;
    std::vector<TScriptStmtPtr> statements = ParseStatementList({"until"});
    --FContext->LoopDepth;
    ExpectKeyword("until");
    TScriptExprPtr condition = ParseCondition();
    return Node<TRepeatStmt>(at, Node<TCompoundStmt>(at, std::move(statements)), std::move(condition));
}

TScriptStmtPtr TScriptCompiler::ParseTry()
{
    const TScriptToken& at = Take();
    std::vector<TScriptStmtPtr> body = ParseStatementList({"except", "finally"});
    auto bodyStmt = Node<TCompoundStmt>(at, std::move(body));
    if (TakeKeyword("except")) {
        // An "on" followed by an identifier starts a typed handler and is rejected; "on := 1"
        // still parses because ":=" follows.
        if (IsIdentifier("on") && Peek().Kind == TScriptTokenKind::Identifier)
            Fail(Current(), "Obsluha výjimek \"on ... do\" není podporována");
        const TScriptToken& handlerAt = Current();
        // ExceptDepth lets a bare raise appear only inside an except part.
        ++FContext->ExceptDepth;
        std::vector<TScriptStmtPtr> handler = ParseStatementList({"end"});
        --FContext->ExceptDepth;
        ExpectKeyword("end");
        return Node<TTryExceptStmt>(at, std::move(bodyStmt), Node<TCompoundStmt>(handlerAt, std::move(handler)));
    }
    // The statement list returned only at except or finally, and except was handled above, so this
    // token is finally.
    Take(); // finally
    const TScriptToken& finallyAt = Current();
    std::vector<TScriptStmtPtr> final = ParseStatementList({"end"});
    ExpectKeyword("end");
    return Node<TTryFinallyStmt>(at, std::move(bodyStmt), Node<TCompoundStmt>(finallyAt, std::move(final)));
}

TScriptStmtPtr TScriptCompiler::ParseRaise()
{
    const TScriptToken& at = Take();
    // A raise followed by a statement terminator re-raises the current exception.
    if (Current().IsSymbol(";") || Current().IsKeyword("end") || Current().IsKeyword("else")
        || Current().IsKeyword("until") || Current().IsKeyword("except") || Current().IsKeyword("finally")) {
        if (FContext->ExceptDepth == 0)
            Fail(at, "Samotné \"raise\" lze použít jen v části except");
        return Node<TRaiseStmt>(at, nullptr);
    }
    // Only Exception.Create(message) is accepted; the three checked tokens are skipped at once.
    if (!IsIdentifier("exception") || !Peek().IsSymbol(".") || Peek(2).Text.toLower() != QLatin1String("create"))
        Fail(Current(), "Očekáváno \"Exception.Create(...)\", nalezeno \"%s\"", {Current().Display()});
    FPos += 3;
    ExpectSymbol("(");
    TScriptExprPtr message = ParseExpressionFor(FLibrary.String());
    ExpectSymbol(")");
    return Node<TRaiseStmt>(at, std::move(message));
}

TScriptStmtPtr TScriptCompiler::ParseIncDec(bool decrement)
{
    const TScriptToken& at = Take();
    ExpectSymbol("(");
    const TScriptToken& variableAt = Current();
    const TScriptType* type = nullptr;
    TScriptExprPtr variable = ParseVariable(&type);
    if (!type->IsOrdinal())
        Fail(variableAt, "%s vyžaduje proměnnou ordinálního typu", {at.Text});
    TScriptExprPtr amount;
    // The optional step is an Int64 expression; without one the step is the constant 1.
    if (TakeSymbol(","))
        amount = ParseExpressionFor(FLibrary.Int64());
    else
        amount = Node<TConstantExpr>(at, FLibrary.Int64(), qint64(1));
    ExpectSymbol(")");
    return Node<TIncDecStmt>(at, std::move(variable), std::move(amount), decrement);
}

TScriptStmtPtr TScriptCompiler::ParseExit()
{
    const TScriptToken& at = Take();
    if (TakeSymbol("(")) {
        const TScriptRoutine& routine = *FContext->Routine;
        // Main and procedures have a negative ResultSlot, so Exit(value) is allowed only in
        // functions.
        if (routine.ResultSlot < 0)
            Fail(at, "Exit s hodnotou lze použít jen ve funkci");
        TScriptExprPtr value = ParseExpressionFor(routine.Signature.Result);
        ExpectSymbol(")");
        return Node<TExitValueStmt>(at, routine.ResultSlot, std::move(value));
    }
    return Node<TFlowStmt>(at, TScriptFlow::Exit);
}

// ---------------------------------------------------------------- expressions

TScriptExprPtr TScriptCompiler::ParseExpressionFor(const TScriptType* expected)
{
    // Brackets start a literal only when the expected type is a set or array of const; elsewhere
    // ParseFactor rejects them.
    if (Current().IsSymbol("[")) {
        if (expected->Kind == TScriptTypeKind::Set)
            return ParseSetMask(expected);
        if (expected->Kind == TScriptTypeKind::ArrayOfConst)
            return ParseArrayOfConst();
    }
    const TScriptToken& at = Current();
    // Coerce checks assignability and inserts any needed conversion.
    return Coerce(ParseExpression(), expected, at);
}

TScriptExprPtr TScriptCompiler::ParseCondition()
{
    const TScriptToken& at = Current();
    TScriptExprPtr condition = ParseExpression();
    // Conditions must be Boolean; integers are not treated as truth values.
    if (condition->Type->Kind != TScriptTypeKind::Boolean)
        Fail(at, "Podmínka musí být typu Boolean, nalezeno \"%s\"", {condition->Type->Name});
    return condition;
}

TScriptExprPtr TScriptCompiler::ParseExpression()
{
    TNesting nesting(*this);
    TScriptExprPtr left = ParseSimpleExpression();
    const TScriptToken& op = Current();
    static const std::pair<const char*, TBinaryOp> relations[] = {{"=", TBinaryOp::Eq}, {"<>", TBinaryOp::Ne},
                                                                  {"<", TBinaryOp::Lt}, {"<=", TBinaryOp::Le},
                                                                  {">", TBinaryOp::Gt}, {">=", TBinaryOp::Ge}};
    // At most one relation is taken, so in "a < b < c" the second "<" stays unconsumed and fails
    // further up.
    for (const auto& [symbol, binary] : relations) {
        if (op.IsSymbol(symbol)) {
            Take();
            return MakeComparison(op, binary, std::move(left), ParseSimpleExpression());
        }
    }
    if (op.IsKeyword("in")) {
        Take();
        return ParseInSet(std::move(left), op);
    }
    return left;
}

TScriptExprPtr TScriptCompiler::ParseSimpleExpression()
{
    TScriptExprPtr left = ParseTerm();
    // Additive operators bind looser than multiplicative ones and associate to the left through
    // this loop.
    while (Current().IsSymbol("+") || Current().IsSymbol("-") || Current().IsKeyword("or")
           || Current().IsKeyword("xor")) {
        const TScriptToken& op = Take();
        left = MakeBinary(op, std::move(left), ParseTerm());
    }
    return left;
}

TScriptExprPtr TScriptCompiler::ParseTerm()
{
    TScriptExprPtr left = ParseFactor();
    // Multiplicative operators, including and, div, mod, shl and shr, bind tighter than additive
    // ones.
    while (Current().IsSymbol("*") || Current().IsSymbol("/") || Current().IsKeyword("div")
           || Current().IsKeyword("mod") || Current().IsKeyword("and") || Current().IsKeyword("shl")
           || Current().IsKeyword("shr")) {
        const TScriptToken& op = Take();
        left = MakeBinary(op, std::move(left), ParseFactor());
    }
    return left;
}

TScriptExprPtr TScriptCompiler::ParseFactor()
{
    TNesting nesting(*this);
    const TScriptToken& at = Current();
    switch (at.Kind) {
    case TScriptTokenKind::Integer: {
        Take();
        // Literals that fit 32 bits are Integer, others Int64: 2147483647 is Integer, 2147483648
        // is Int64.
        const bool narrow = at.IntValue >= std::numeric_limits<qint32>::min()
            && at.IntValue <= std::numeric_limits<qint32>::max();
        return Node<TConstantExpr>(at, narrow ? FLibrary.Integer() : FLibrary.Int64(), at.IntValue);
    }
    case TScriptTokenKind::Real:
        Take();
        return Node<TConstantExpr>(at, FLibrary.Real(), at.RealValue);
    case TScriptTokenKind::String:
        Take();
        // A one-character literal is a Char holding its UTF-16 code; Coerce widens it to String
        // where a string is expected.
        if (at.Text.size() == 1)
            return Node<TConstantExpr>(at, FLibrary.Char(), qint64(at.Text.at(0).unicode()));
        return Node<TConstantExpr>(at, FLibrary.String(), at.Text);
    case TScriptTokenKind::Identifier: {
        TDesignator designator = ParseDesignator();
        return Materialize(designator);
    }
    default:
        break;
    }
    if (TakeSymbol("(")) {
        TScriptExprPtr inner = ParseExpression();
        ExpectSymbol(")");
        // Parentheses add no node; the inner expression is returned as is.
        return inner;
    }
    if (at.IsKeyword("not") || at.IsSymbol("-") || at.IsSymbol("+")) {
        Take();
        // Unary operators recurse through ParseFactor, so "- - x" is allowed and TNesting bounds
        // the repetition.
        return MakeUnary(at, ParseFactor());
    }
    if (at.IsSymbol("["))
        Fail(at, "Množinu [...] lze použít jen za operátorem in, pro parametr typu množina a pro argumenty funkce Format");
    Fail(at, "Očekáván výraz, nalezeno \"%s\"", {at.Display()});
}

TScriptExprPtr TScriptCompiler::ParseInSet(TScriptExprPtr element, const TScriptToken& at)
{
    if (!element->Type->IsOrdinal())
        Fail(at, "Operátor in vyžaduje hodnotu ordinálního typu");
    if (Current().IsSymbol("[")) {
        Take();
        // Integer elements are compared against Int64 bounds, so 64-bit constants are allowed in
        // the list.
        const TScriptType* elementType = IsInteger(element->Type) ? FLibrary.Int64() : element->Type;
        std::vector<TInRangesExpr::Range> ranges;
        if (!Current().IsSymbol("]")) {
            do {
                TScriptExprPtr low = ParseExpressionFor(elementType);
                TScriptExprPtr high;
                // A missing high bound marks a single value instead of a range.
                if (TakeSymbol(".."))
                    high = ParseExpressionFor(elementType);
                ranges.emplace_back(std::move(low), std::move(high));
            } while (TakeSymbol(","));
        }
        ExpectSymbol("]");
        return Node<TInRangesExpr>(at, FLibrary.Boolean(), std::move(element), std::move(ranges));
    }
    const TScriptToken& setAt = Current();
    TScriptExprPtr set = ParseSimpleExpression();
    // Without brackets the right side must be a set whose element type is exactly the left value's
    // type.
    if (set->Type->Kind != TScriptTypeKind::Set || set->Type->Element != element->Type)
        Fail(setAt, "Neslučitelné typy: \"%s\" a \"%s\"", {element->Type->Name, set->Type->Name});
    return Node<TInMaskExpr>(at, FLibrary.Boolean(), std::move(element), std::move(set));
}

TScriptExprPtr TScriptCompiler::ParseSetMask(const TScriptType* setType)
{
    const TScriptToken& at = Take();
    std::vector<TScriptExprPtr> elements;
    if (!Current().IsSymbol("]")) {
        do {
            elements.push_back(ParseExpressionFor(setType->Element));
        } while (TakeSymbol(","));
    }
    ExpectSymbol("]");
    // A set literal of constants folds into one constant.
    return Fold(Node<TSetMaskExpr>(at, setType, std::move(elements)), at);
}

TScriptExprPtr TScriptCompiler::ParseArrayOfConst()
{
    const TScriptToken& at = Take();
    std::vector<TScriptExprPtr> elements;
    if (!Current().IsSymbol("]")) {
        do {
            const TScriptToken& elementAt = Current();
            TScriptExprPtr element = ParseExpression();
            // Only plain value kinds may go into an array of const; objects and sets are rejected.
            switch (element->Type->Kind) {
            case TScriptTypeKind::Integer:
            case TScriptTypeKind::Real:
            case TScriptTypeKind::Boolean:
            case TScriptTypeKind::Char:
            case TScriptTypeKind::String:
                break;
            default:
                Fail(elementAt, "Hodnotu typu \"%s\" nelze předat v poli konstant", {element->Type->Name});
            }
            elements.push_back(std::move(element));
        } while (TakeSymbol(","));
    }
    ExpectSymbol("]");
    return Node<TArrayOfConstExpr>(at, FLibrary.ArrayOfConst(), std::move(elements));
}

TScriptExprPtr TScriptCompiler::ParseOrdinalIntrinsic(const QString& lowerName, const TScriptToken& at)
{
    ExpectSymbol("(");
    const TScriptToken& argumentAt = Current();
    TScriptExprPtr argument = ParseExpression();
    ExpectSymbol(")");
    const TScriptType* type = argument->Type;
    if (lowerName == QLatin1String("chr")) {
        if (!IsInteger(type))
            Fail(argumentAt, "Neslučitelné typy: \"%s\" a \"%s\"", {QStringLiteral("Integer"), type->Name});
        // chr requires an integer argument and yields a Char.
        return Fold(Node<TConvertExpr>(at, FLibrary.Char(), TConversion::WrapInt, std::move(argument)), at);
    }
    if (!type->IsOrdinal())
        Fail(argumentAt, "%s vyžaduje hodnotu ordinálního typu", {at.Text});
    if (lowerName == QLatin1String("ord")) {
        // Integer arguments keep an integer type through IntegerResult, so an Integer stays
        // Integer; other ordinals give Integer.
        const TScriptType* result = IsInteger(type) ? IntegerResult(type, type) : FLibrary.Integer();
        return Fold(Node<TConvertExpr>(at, result, TConversion::WrapInt, std::move(argument)), at);
    }
    // succ and pred are the argument plus or minus 1 in the argument's own type, so succ(3) folds
    // to 4.
    const TBinaryOp op = lowerName == QLatin1String("succ") ? TBinaryOp::Add : TBinaryOp::Sub;
    auto one = Node<TConstantExpr>(at, FLibrary.Int64(), qint64(1));
    return Fold(Node<TIntBinaryExpr>(at, type, op, std::move(argument), std::move(one)), at);
}

TScriptExprPtr TScriptCompiler::ParseVariable(const TScriptType** type)
{
    const TScriptToken& at = Current();
    if (at.Kind != TScriptTokenKind::Identifier)
        Fail(at, "Očekávána proměnná, nalezeno \"%s\"", {at.Display()});
    TDesignator designator = ParseDesignator();
    // The name must denote a plain variable, not a property, character index, constant or call.
    if (designator.Kind != TDesignator::TKind::Value || !designator.Expr->IsVariable())
        Fail(at, "Očekávána proměnná");
    if (designator.ReadOnly)
        Fail(at, "Proměnnou \"%s\" nelze měnit", {designator.Name});
    if (type)
        *type = designator.Expr->Type;
    return std::move(designator.Expr);
}

// ---------------------------------------------------------------- names and calls

TScriptCompiler::TDesignator TScriptCompiler::ParseDesignator()
{
    const TScriptToken& at = Take();
    const QString lower = at.Text.toLower();
    TDesignator designator;
    designator.Name = at.Text;
    designator.At = at;
    // User symbols are tried first, then ord/chr/succ/pred, library constants, library types and
    // library routines, so a user declaration hides every library name.
    if (const TSymbol* symbol = FindSymbol(lower)) {
        switch (symbol->Kind) {
        case TSymbolKind::Constant:
            designator.Expr = Node<TConstantExpr>(at, symbol->Type, symbol->Value);
            break;
        case TSymbolKind::Variable:
            designator.Expr = Node<TVariableExpr>(at, symbol->Type, symbol->Storage, symbol->Slot);
            designator.ReadOnly = symbol->ReadOnly;
            break;
        case TSymbolKind::Type:
            designator.Kind = TDesignator::TKind::Type;
            designator.TypeName = symbol->Type;
            break;
        case TSymbolKind::Routine: {
            const TScriptRoutine& routine = *symbol->Routine;
            // A user routine's arguments are parsed right after its name; no byRef list is built,
            // since var parameters use reference slots.
            std::vector<TScriptExprPtr> arguments = ParseArguments(routine.Signature, at, nullptr);
            const TScriptType* result = routine.Signature.Result ? routine.Signature.Result : FLibrary.Void();
            designator.Expr = Node<TUserCallExpr>(at, result, routine, std::move(arguments));
            designator.IsCall = true;
            break;
        }
        }
    } else if (lower == QLatin1String("ord") || lower == QLatin1String("chr") || lower == QLatin1String("succ")
               || lower == QLatin1String("pred")) {
        designator.Expr = ParseOrdinalIntrinsic(lower, at);
    } else if (const TScriptLibrary::TConstant* constant = FLibrary.FindConstant(lower)) {
        designator.Expr = Node<TConstantExpr>(at, constant->Type, constant->Value);
    } else if (const TScriptType* type = FLibrary.FindType(lower)) {
        designator.Kind = TDesignator::TKind::Type;
        designator.TypeName = type;
    } else if (const std::vector<TScriptBuiltin>* overloads = FLibrary.FindRoutines(lower)) {
        designator.Expr = CallBuiltin(*overloads, at);
        designator.IsCall = true;
    } else if (lower == QLatin1String("inc") || lower == QLatin1String("dec") || lower == QLatin1String("exit")
               || lower == QLatin1String("break") || lower == QLatin1String("continue")) {
        Fail(at, "\"%s\" je příkaz a nelze jej použít ve výrazu", {at.Text});
    } else {
        Fail(at, "Neznámý identifikátor \"%s\"", {at.Text});
    }

    // A type followed by "(" is a cast and a class followed by "." is a constructor; otherwise the
    // designator stays a type for Materialize.
    if (designator.Kind == TDesignator::TKind::Type) {
        if (Current().IsSymbol("(")) {
            designator.Expr = ParseTypeCast(designator.TypeName, at);
            designator.Kind = TDesignator::TKind::Value;
        } else if (Current().IsSymbol(".") && designator.TypeName->Kind == TScriptTypeKind::Class) {
            designator.Expr = ParseConstructor(designator.TypeName, at);
            designator.Kind = TDesignator::TKind::Value;
            designator.IsCall = true;
        }
    }
    ParseSelectors(designator);
    return designator;
}

void TScriptCompiler::ParseSelectors(TDesignator& designator)
{
    for (;;) {
        const TScriptToken& at = Current();
        if (!at.IsSymbol("[") && !at.IsSymbol("."))
            return;
        if (designator.Kind == TDesignator::TKind::Type)
            Fail(at, "Typ \"%s\" nelze použít jako hodnotu", {designator.TypeName->Name});
        // A property read or character index is turned into a value before the next selector
        // applies to it.
        if (designator.Kind != TDesignator::TKind::Value) {
            designator.Expr = Materialize(designator);
            designator.Kind = TDesignator::TKind::Value;
        }
        if (designator.Expr->Type->Kind == TScriptTypeKind::Void)
            Fail(at, "Procedura \"%s\" nevrací hodnotu", {designator.Name});
        const TScriptType* type = designator.Expr->Type;
        // IsCall is set again only when the last selector is a method call, so "obj.Method" can
        // stand alone but "obj.Prop" cannot.
        designator.IsCall = false;
        Take();
        if (at.IsSymbol("[")) {
            // Indexing a string yields a character designator that is later read or assigned.
            if (type->Kind == TScriptTypeKind::String) {
                designator.Index = ParseExpressionFor(FLibrary.Int64());
                ExpectSymbol("]");
                designator.Kind = TDesignator::TKind::CharAt;
                designator.At = at;
                continue;
            }
            // Indexing an object uses its class's default property; other types cannot be indexed.
            const TScriptProperty* property = type->Kind == TScriptTypeKind::Class ? type->Class->DefaultProperty() : nullptr;
            if (!property)
                Fail(at, "Hodnotu typu \"%s\" nelze indexovat", {type->Name});
            designator.IndexArguments = ParseIndexArguments(*property);
            designator.Kind = TDesignator::TKind::Property;
            designator.Property = property;
            designator.At = at;
            continue;
        }
        // "."
        if (type->Kind != TScriptTypeKind::Class)
            Fail(at, "Hodnota typu \"%s\" nemá členy", {type->Name});
        const TScriptToken& memberAt = Current();
        const QString member = ExpectIdentifier();
        const QString lower = member.toLower();
        designator.Name = member;
        designator.At = memberAt;
        designator.ReadOnly = false;
        if (const TScriptBuiltin* method = type->Class->FindMethod(lower)) {
            std::vector<bool> byRef;
            std::vector<TScriptExprPtr> arguments = ParseArguments(method->Signature, memberAt, &byRef);
            const TScriptType* result = method->Signature.Result ? method->Signature.Result : FLibrary.Void();
            designator.Expr = Node<TNativeCallExpr>(memberAt, result, method->Native, std::move(designator.Expr),
                                                    std::move(arguments), std::move(byRef),
                                                    lower == QLatin1String("free"));
            designator.IsCall = true;
            continue;
        }
        const TScriptProperty* property = type->Class->FindProperty(lower);
        if (!property)
            Fail(memberAt, "Třída \"%s\" nemá člen \"%s\"", {type->Class->Name(), member});
        designator.IndexArguments.clear();
        // An indexed property must be followed by "[" and its index arguments.
        if (!property->Index.empty()) {
            ExpectSymbol("[");
            designator.IndexArguments = ParseIndexArguments(*property);
        }
        designator.Kind = TDesignator::TKind::Property;
        designator.Property = property;
    }
}

std::vector<TScriptExprPtr> TScriptCompiler::ParseIndexArguments(const TScriptProperty& property)
{
    std::vector<TScriptExprPtr> arguments;
    for (size_t i = 0; i < property.Index.size(); ++i) {
        if (i > 0)
            ExpectSymbol(",");
        arguments.push_back(ParseExpressionFor(property.Index[i].Type));
    }
    ExpectSymbol("]");
    return arguments;
}

TScriptExprPtr TScriptCompiler::Materialize(TDesignator& designator)
{
    switch (designator.Kind) {
    case TDesignator::TKind::Value:
        if (designator.Expr->Type->Kind == TScriptTypeKind::Void)
            Fail(designator.At, "Procedura \"%s\" nevrací hodnotu", {designator.Name});
        return std::move(designator.Expr);
    case TDesignator::TKind::Property: {
        std::vector<bool> byRef(designator.IndexArguments.size(), false);
        return Node<TNativeCallExpr>(designator.At, designator.Property->Type, designator.Property->Getter,
                                     std::move(designator.Expr), std::move(designator.IndexArguments),
                                     std::move(byRef));
    }
    case TDesignator::TKind::CharAt:
        return Node<TCharAtExpr>(designator.At, FLibrary.Char(), std::move(designator.Expr),
                                 std::move(designator.Index));
    case TDesignator::TKind::Type:
        // A class named as a value is a class reference; the library's
        // constructors that take one know their only possible class, so
        // the reference carries no value of its own.
        if (designator.TypeName->Kind == TScriptTypeKind::Class)
            return Node<TConstantExpr>(designator.At, designator.TypeName->Class->RefType, TScriptValue());
        break;
    }
    Fail(designator.At, "Typ \"%s\" nelze použít jako hodnotu", {designator.TypeName->Name});
}

std::vector<TScriptExprPtr> TScriptCompiler::ParseArguments(const TScriptSignature& signature,
                                                            const TScriptToken& at, std::vector<bool>* byRef)
{
    std::vector<TScriptExprPtr> arguments;
    const std::vector<TScriptParam>& params = signature.Params;
    if (TakeSymbol("(")) {
        if (!Current().IsSymbol(")")) {
            do {
                // An extra argument fails at its own position.
                if (arguments.size() >= params.size())
                    Fail(Current(), "Příliš mnoho parametrů volání \"%s\"", {signature.Name});
                const TScriptParam& param = params[arguments.size()];
                // A var parameter needs a variable of exactly the parameter's type; no coercion
                // applies.
                if (param.Mode == TScriptParamMode::Var) {
                    const TScriptToken& argumentAt = Current();
                    const TScriptType* type = nullptr;
                    TScriptExprPtr variable = ParseVariable(&type);
                    if (type != param.Type)
                        Fail(argumentAt, "Parametr var \"%s\" vyžaduje proměnnou typu \"%s\", nalezeno \"%s\"",
                             {param.Name, param.Type->Name, type->Name});
                    arguments.push_back(std::move(variable));
                } else {
                    arguments.push_back(ParseExpressionFor(param.Type));
                }
            } while (TakeSymbol(","));
        }
        ExpectSymbol(")");
    }
    // Missing trailing arguments are filled from defaults; a missing one without a default is an
    // error.
    while (arguments.size() < params.size()) {
        const TScriptParam& param = params[arguments.size()];
        if (!param.HasDefault)
            Fail(at, "Nedostatek parametrů volání \"%s\"", {signature.Name});
        arguments.push_back(Node<TConstantExpr>(at, param.Type, param.Default));
    }
    // The argument limit applies only to native calls, which are the only ones given a byRef list.
    if (arguments.size() > TNativeCallExpr::kMaxArguments && byRef)
        Fail(at, "Příliš mnoho parametrů volání \"%s\"", {signature.Name});
    if (byRef) {
        byRef->clear();
        // After filling, the argument count equals the parameter count, so byRef lines up with the
        // arguments.
        for (const TScriptParam& param : params)
            byRef->push_back(param.Mode == TScriptParamMode::Var);
    }
    return arguments;
}

TScriptExprPtr TScriptCompiler::CallBuiltin(const std::vector<TScriptBuiltin>& overloads, const TScriptToken& at)
{
    if (overloads.size() == 1) {
        const TScriptBuiltin& builtin = overloads.front();
        std::vector<bool> byRef;
        std::vector<TScriptExprPtr> arguments = ParseArguments(builtin.Signature, at, &byRef);
        const TScriptType* result = builtin.Signature.Result ? builtin.Signature.Result : FLibrary.Void();
        return Node<TNativeCallExpr>(at, result, builtin.Native, nullptr, std::move(arguments), std::move(byRef));
    }
    // Overloads take value parameters only; the first one whose parameter
    // kinds match the arguments exactly wins, else the first that accepts them.
    std::vector<TScriptExprPtr> arguments;
    std::vector<TScriptToken> positions;
    // Overloaded builtins require parentheses; arguments are parsed without an expected type
    // because the overload is not yet chosen.
    ExpectSymbol("(");
    do {
        positions.push_back(Current());
        arguments.push_back(ParseExpression());
    } while (TakeSymbol(","));
    ExpectSymbol(")");
    const TScriptBuiltin* chosen = nullptr;
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
        for (const TScriptBuiltin& builtin : overloads) {
            const std::vector<TScriptParam>& params = builtin.Signature.Params;
            bool fits = params.size() == arguments.size();
            for (size_t i = 0; fits && i < params.size(); ++i) {
                // Pass 0 needs exact kind matches, pass 1 accepts assignable ones: with overloads
                // (Real) and (String), an Integer argument fails pass 0 and is taken by (Real) in
                // pass 1.
                fits = pass == 0 ? params[i].Type->Kind == arguments[i]->Type->Kind
                                 : Assignable(params[i].Type, arguments[i]->Type);
            }
            if (fits) {
                chosen = &builtin;
                break;
            }
        }
    }
    if (!chosen)
        Fail(at, "Žádná varianta \"%s\" neodpovídá těmto parametrům", {at.Text});
    for (size_t i = 0; i < arguments.size(); ++i)
        arguments[i] = Coerce(std::move(arguments[i]), chosen->Signature.Params[i].Type, positions[i]);
    std::vector<bool> byRef(arguments.size(), false);
    // Fold evaluates the call now when the node reports itself constant.
    return Fold(Node<TNativeCallExpr>(at, chosen->Signature.Result, chosen->Native, nullptr, std::move(arguments),
                                      std::move(byRef)),
                at);
}

TScriptExprPtr TScriptCompiler::ParseTypeCast(const TScriptType* target, const TScriptToken& at)
{
    Take();
    TScriptExprPtr operand = ParseExpression();
    ExpectSymbol(")");
    const TScriptType* source = operand->Type;
    // Ordinal-to-ordinal casts convert the value; Integer('A') gives the character code.
    if (target->IsOrdinal() && source->IsOrdinal())
        return Fold(Node<TConvertExpr>(at, target, TConversion::WrapInt, std::move(operand)), at);
    // An object or nil may be cast to any class through a TClassCastExpr.
    if (target->Kind == TScriptTypeKind::Class && IsObjectLike(source))
        return Node<TClassCastExpr>(at, target, *target->Class, std::move(operand));
    // Other casts are allowed only where an assignment would be, and then use the same conversion.
    if (Assignable(target, source))
        return Coerce(std::move(operand), target, at);
    Fail(at, "Neplatné přetypování z \"%s\" na \"%s\"", {source->Name, target->Name});
}

TScriptExprPtr TScriptCompiler::ParseConstructor(const TScriptType* classType, const TScriptToken& at)
{
    Take();
    const TScriptToken& memberAt = Current();
    const QString member = ExpectIdentifier();
    if (member.compare(QLatin1String("create"), Qt::CaseInsensitive) != 0)
        Fail(memberAt, "Třída \"%s\" nemá konstruktor \"%s\"", {classType->Name, member});
    // Constructor gives null for an abstract class.
    const TScriptSignature* constructor = classType->Class->Constructor();
    if (!constructor)
        Fail(memberAt, "Třídu \"%s\" nelze vytvořit, je abstraktní", {classType->Name});
    std::vector<TScriptExprPtr> arguments = ParseArguments(*constructor, memberAt, nullptr);
    return Node<TConstructExpr>(at, classType, *classType->Class, std::move(arguments));
}

// ---------------------------------------------------------------- operators and types

const TScriptType* TScriptCompiler::IntegerResult(const TScriptType* a, const TScriptType* b) const
{
    const TScriptType* integer = FLibrary.Integer();
    // The result is Integer when Integer holds both types, otherwise Int64.
    return integer->Holds(*a) && integer->Holds(*b) ? integer : FLibrary.Int64();
}

TScriptExprPtr TScriptCompiler::MakeUnary(const TScriptToken& op, TScriptExprPtr operand)
{
    const TScriptType* type = operand->Type;
    // Unary plus on a number returns the operand unchanged.
    if (op.IsSymbol("+") && type->IsNumber())
        return operand;
    if (op.IsSymbol("-") && IsInteger(type))
        return Fold(Node<TUnaryExpr>(op, IntegerResult(type, type), TUnaryOp::NegInt, std::move(operand)), op);
    if (op.IsSymbol("-") && type->Kind == TScriptTypeKind::Real)
        return Fold(Node<TUnaryExpr>(op, type, TUnaryOp::NegReal, std::move(operand)), op);
    if (op.IsKeyword("not") && type->Kind == TScriptTypeKind::Boolean)
        return Fold(Node<TUnaryExpr>(op, type, TUnaryOp::NotBool, std::move(operand)), op);
    if (op.IsKeyword("not") && IsInteger(type))
        return Fold(Node<TUnaryExpr>(op, type, TUnaryOp::NotInt, std::move(operand)), op);
    Fail(op, "Operátor \"%s\" nelze použít na typ \"%s\"", {op.Text, type->Name});
}

TScriptExprPtr TScriptCompiler::MakeBinary(const TScriptToken& op, TScriptExprPtr left, TScriptExprPtr right)
{
    const TScriptType* a = left->Type;
    const TScriptType* b = right->Type;
    static const std::pair<const char*, TBinaryOp> operators[] = {
        {"+", TBinaryOp::Add},      {"-", TBinaryOp::Sub},  {"*", TBinaryOp::Mul},  {"/", TBinaryOp::Div},
        {"div", TBinaryOp::IntDiv}, {"mod", TBinaryOp::Mod}, {"and", TBinaryOp::And}, {"or", TBinaryOp::Or},
        {"xor", TBinaryOp::Xor},    {"shl", TBinaryOp::Shl}, {"shr", TBinaryOp::Shr}};
    TBinaryOp binary = TBinaryOp::Add;
    for (const auto& [text, value] : operators) {
        if (op.Text == QLatin1String(text))
            binary = value;
    }
    TScriptExprPtr result;
    switch (binary) {
    case TBinaryOp::Add:
        // "+" on strings or chars means concatenation, so 'a' + 'b' gives the String "ab".
        if (IsStringLike(a) && IsStringLike(b))
            return MakeConcat(op, std::move(left), std::move(right));
        [[fallthrough]];
    case TBinaryOp::Sub:
    case TBinaryOp::Mul:
        if (IsInteger(a) && IsInteger(b))
            result = Node<TIntBinaryExpr>(op, IntegerResult(a, b), binary, std::move(left), std::move(right));
        else if (a->IsNumber() && b->IsNumber())
            result = Node<TRealBinaryExpr>(op, FLibrary.Real(), binary, Coerce(std::move(left), FLibrary.Real(), op),
                                           Coerce(std::move(right), FLibrary.Real(), op));
        break;
    case TBinaryOp::Div:
        // "/" always gives Real, so 7 / 2 is 3.5.
        if (a->IsNumber() && b->IsNumber())
            result = Node<TRealBinaryExpr>(op, FLibrary.Real(), binary, Coerce(std::move(left), FLibrary.Real(), op),
                                           Coerce(std::move(right), FLibrary.Real(), op));
        break;
    case TBinaryOp::IntDiv:
    case TBinaryOp::Mod:
        if (IsInteger(a) && IsInteger(b))
            result = Node<TIntBinaryExpr>(op, IntegerResult(a, b), binary, std::move(left), std::move(right));
        break;
    case TBinaryOp::Shl:
    case TBinaryOp::Shr:
        if (IsInteger(a) && IsInteger(b))
            result = Node<TIntBinaryExpr>(op, IntegerResult(a, a), binary, std::move(left), std::move(right));
        break;
    case TBinaryOp::And:
    case TBinaryOp::Or:
    case TBinaryOp::Xor:
        // and, or and xor are logical on Booleans and bitwise on integers.
        if (a->Kind == TScriptTypeKind::Boolean && b->Kind == TScriptTypeKind::Boolean)
            result = Node<TLogicalExpr>(op, FLibrary.Boolean(), binary, std::move(left), std::move(right));
        else if (IsInteger(a) && IsInteger(b))
            result = Node<TIntBinaryExpr>(op, IntegerResult(a, b), binary, std::move(left), std::move(right));
        break;
    default:
        break;
    }
    if (!result)
        Fail(op, "Operátor \"%s\" nelze použít na typy \"%s\" a \"%s\"", {op.Text, a->Name, b->Name});
    return Fold(std::move(result), op);
}

TScriptExprPtr TScriptCompiler::MakeConcat(const TScriptToken& at, TScriptExprPtr left, TScriptExprPtr right)
{
    left = Coerce(std::move(left), FLibrary.String(), at);
    right = Coerce(std::move(right), FLibrary.String(), at);
    // An existing concatenation on the left grows by one part instead of nesting, so a + b + c is
    // one node; its height is updated by hand because Node is not used here.
    if (auto* concat = dynamic_cast<TConcatExpr*>(left.get())) {
        concat->Depth = std::max(concat->Depth, right->Depth + 1);
        CheckDepth(concat->Depth, at);
        concat->Parts.push_back(std::move(right));
        return Fold(std::move(left), at);
    }
    std::vector<TScriptExprPtr> parts;
    parts.push_back(std::move(left));
    parts.push_back(std::move(right));
    return Fold(Node<TConcatExpr>(at, FLibrary.String(), std::move(parts)), at);
}

TScriptExprPtr TScriptCompiler::MakeComparison(const TScriptToken& op, TBinaryOp binary, TScriptExprPtr left,
                                               TScriptExprPtr right)
{
    const TScriptType* a = left->Type;
    const TScriptType* b = right->Type;
    const TScriptType* boolean = FLibrary.Boolean();
    TScriptExprPtr result;
    // Ordinals compare as integers when the types are equal or share a kind other than Enum, so
    // Integer with Int64 works but two different enum types do not.
    const bool sameOrdinal = a->IsOrdinal() && (a == b || (a->Kind == b->Kind && a->Kind != TScriptTypeKind::Enum));
    if (sameOrdinal)
        result = Node<TCompareExpr>(op, boolean, binary, TCompareKind::Int, std::move(left), std::move(right));
    else if (a->IsNumber() && b->IsNumber())
        result = Node<TCompareExpr>(op, boolean, binary, TCompareKind::Real,
                                    Coerce(std::move(left), FLibrary.Real(), op),
                                    Coerce(std::move(right), FLibrary.Real(), op));
    else if (IsStringLike(a) && IsStringLike(b))
        result = Node<TCompareExpr>(op, boolean, binary, TCompareKind::String,
                                    Coerce(std::move(left), FLibrary.String(), op),
                                    Coerce(std::move(right), FLibrary.String(), op));
    else if (IsObjectLike(a) && IsObjectLike(b) && (binary == TBinaryOp::Eq || binary == TBinaryOp::Ne))
        result = Node<TCompareExpr>(op, boolean, binary, TCompareKind::Object, std::move(left), std::move(right));
    if (!result)
        Fail(op, "Operátor \"%s\" nelze použít na typy \"%s\" a \"%s\"", {op.Text, a->Name, b->Name});
    return Fold(std::move(result), op);
}

bool TScriptCompiler::Assignable(const TScriptType* target, const TScriptType* source) const
{
    if (target == source)
        return true;
    switch (target->Kind) {
    case TScriptTypeKind::Integer:
        return IsInteger(source);
    case TScriptTypeKind::Real:
        return source->IsNumber();
    case TScriptTypeKind::String:
        return IsStringLike(source);
    case TScriptTypeKind::Char:
    case TScriptTypeKind::Boolean:
        return source->Kind == target->Kind;
    case TScriptTypeKind::Class:
    case TScriptTypeKind::ClassRef:
        return source->Kind == TScriptTypeKind::Nil
            || (source->Kind == target->Kind && source->Class->InheritsFrom(*target->Class));
    default:
        return false;
    }
}

TScriptExprPtr TScriptCompiler::Coerce(TScriptExprPtr expr, const TScriptType* target, const TScriptToken& at)
{
    const TScriptType* source = expr->Type;
    if (!Assignable(target, source))
        Fail(at, "Neslučitelné typy: \"%s\" a \"%s\"", {target->Name, source->Name});
    // When the target integer type does not hold the source type, a wrapping conversion is
    // inserted.
    if (target->Kind == TScriptTypeKind::Integer && !target->Holds(*source))
        return Fold(Node<TConvertExpr>(at, target, TConversion::WrapInt, std::move(expr)), at);
    if (target->Kind == TScriptTypeKind::Real && IsInteger(source))
        return Fold(Node<TConvertExpr>(at, target, TConversion::IntToReal, std::move(expr)), at);
    if (target->Kind == TScriptTypeKind::String && source->Kind == TScriptTypeKind::Char)
        return Fold(Node<TConvertExpr>(at, target, TConversion::CharToString, std::move(expr)), at);
    return expr;
}

TScriptExprPtr TScriptCompiler::Fold(TScriptExprPtr expr, const TScriptToken& at)
{
    // Only constant subtrees that are not already a TConstantExpr are evaluated.
    if (!expr->IsConstant() || dynamic_cast<const TConstantExpr*>(expr.get()))
        return expr;
    // An empty global store is enough because a constant subtree reads no variables.
    std::vector<TScriptValue> noGlobals;
    TScriptRun run(noGlobals, std::numeric_limits<qint64>::max());
    try {
        return Node<TConstantExpr>(at, expr->Type, expr->Eval(run));
    } catch (const TScriptRuntimeError& error) {
        // Errors raised while evaluating become compile errors at the operator's position.
        Fail(at, error.Message.Format, error.Message.Arguments);
    }
}
