#pragma once

#include "ScriptExpressions.h"
#include "ScriptStatements.h"
#include "TScriptMessage.h"
#include "TScriptProgram.h"
#include "TScriptToken.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class TScriptLibrary;

// Compiles script source in one pass into a checked tree: every name is
// resolved, every type checked and every constant folded while the source
// is read, as Pascal's declare-before-use rule allows. Compilation stops at
// the first error.
class TScriptCompiler
{
public:
    // A variable the program binds before every run (read-only for the script).
    struct THostVariable
    {
        QString Name;
        const TScriptType* Type = nullptr;
    };

    explicit TScriptCompiler(const TScriptLibrary& library);

    // The compiled program, or null with the error in messages.
    std::unique_ptr<TScriptProgram> Compile(const QString& source, const std::vector<THostVariable>& hostVariables,
                                            std::vector<TScriptMessage>& messages);

private:
    enum class TSymbolKind
    {
        Constant,
        Variable,
        Type,
        Routine
    };

    struct TSymbol
    {
        TSymbolKind Kind = TSymbolKind::Constant;
        QString Name;
        const TScriptType* Type = nullptr;
        TScriptValue Value;                                  // Constant
        TScriptStorage Storage = TScriptStorage::Global;     // Variable
        int Slot = 0;
        bool ReadOnly = false;
        TScriptRoutine* Routine = nullptr;                   // Routine
        bool Forward = false;
        TScriptToken DeclaredAt;
    };

    // What a name with its selectors (.member, [index], (arguments)) stands for.
    struct TDesignator
    {
        enum class TKind
        {
            Value,    // Expr (a variable when Expr->IsVariable())
            Property, // Expr is the object; Property with IndexArguments
            CharAt,   // Expr is the text, Index the position
            Type      // a type name alone
        };
        TKind Kind = TKind::Value;
        TScriptExprPtr Expr;
        bool IsCall = false;
        bool ReadOnly = false;
        QString Name;
        const TScriptProperty* Property = nullptr;
        std::vector<TScriptExprPtr> IndexArguments;
        TScriptExprPtr Index;
        const TScriptType* TypeName = nullptr;
        TScriptToken At;
    };

    // The routine whose body is being compiled.
    struct TRoutineContext
    {
        TScriptRoutine* Routine = nullptr;
        QHash<QString, TSymbol> Locals;
        int LoopDepth = 0;
        int ExceptDepth = 0;
    };

    // Declarations
    void CompileProgram(const std::vector<THostVariable>& hostVariables);
    void ParseUses();
    void ParseConstSection(bool global);
    void ParseVarSection(bool global);
    void ParseTypeSection(bool global);
    void ParseRoutine();
    void DeclareParameters(TScriptRoutine& routine);
    void Declare(TSymbol symbol, bool global);
    int AddSlot(bool global, const TScriptValue& init);
    const TScriptType* ParseTypeName();
    const TScriptType* ResolveType(const TScriptToken& name) const;
    const TSymbol* FindSymbol(const QString& lowerName) const;

    // Statements
    TScriptStmtPtr ParseCompound();
    std::vector<TScriptStmtPtr> ParseStatementList(std::initializer_list<const char*> terminators);
    TScriptStmtPtr ParseStatement();
    TScriptStmtPtr ParseSimpleStatement();
    TScriptStmtPtr ParseAssignment(TDesignator target, const TScriptToken& at);
    TScriptStmtPtr ParseIf();
    TScriptStmtPtr ParseCase();
    TScriptStmtPtr ParseFor();
    TScriptStmtPtr ParseWhile();
    TScriptStmtPtr ParseRepeat();
    TScriptStmtPtr ParseTry();
    TScriptStmtPtr ParseRaise();
    TScriptStmtPtr ParseIncDec(bool decrement);
    TScriptStmtPtr ParseExit();
    TScriptStmtPtr ParseLoopBody();

    // Expressions
    TScriptExprPtr ParseExpression();
    TScriptExprPtr ParseExpressionFor(const TScriptType* expected);
    TScriptExprPtr ParseCondition();
    TScriptExprPtr ParseSimpleExpression();
    TScriptExprPtr ParseTerm();
    TScriptExprPtr ParseFactor();
    TScriptExprPtr ParseInSet(TScriptExprPtr element, const TScriptToken& at);
    TScriptExprPtr ParseSetMask(const TScriptType* setType);
    TScriptExprPtr ParseArrayOfConst();
    TScriptExprPtr ParseOrdinalIntrinsic(const QString& lowerName, const TScriptToken& at);
    TScriptValue ParseConstantValue(const TScriptType* expected, const TScriptType** type = nullptr);
    TScriptExprPtr ParseVariable(const TScriptType** type = nullptr);

    TDesignator ParseDesignator();
    void ParseSelectors(TDesignator& designator);
    // The value a designator stands for (a property read, a character of a text).
    TScriptExprPtr Materialize(TDesignator& designator);
    // A property's index arguments after its "[", up to and including "]".
    std::vector<TScriptExprPtr> ParseIndexArguments(const TScriptProperty& property);
    std::vector<TScriptExprPtr> ParseArguments(const TScriptSignature& signature, const TScriptToken& at,
                                               std::vector<bool>* byRef);
    TScriptExprPtr CallBuiltin(const std::vector<TScriptBuiltin>& overloads, const TScriptToken& at);
    TScriptExprPtr ParseTypeCast(const TScriptType* target, const TScriptToken& at);
    TScriptExprPtr ParseConstructor(const TScriptType* classType, const TScriptToken& at);

    TScriptExprPtr MakeUnary(const TScriptToken& op, TScriptExprPtr operand);
    TScriptExprPtr MakeBinary(const TScriptToken& op, TScriptExprPtr left, TScriptExprPtr right);
    TScriptExprPtr MakeComparison(const TScriptToken& op, TBinaryOp binary, TScriptExprPtr left, TScriptExprPtr right);
    TScriptExprPtr MakeConcat(const TScriptToken& at, TScriptExprPtr left, TScriptExprPtr right);
    TScriptExprPtr Coerce(TScriptExprPtr expr, const TScriptType* target, const TScriptToken& at);
    bool Assignable(const TScriptType* target, const TScriptType* source) const;
    TScriptExprPtr Fold(TScriptExprPtr expr, const TScriptToken& at);
    const TScriptType* IntegerResult(const TScriptType* a, const TScriptType* b) const;
    static TScriptValue DefaultValue(const TScriptType* type);

    template <class T, class... A>
    std::unique_ptr<T> Node(const TScriptToken& at, A&&... arguments);
    // Refuses an expression tree deeper than the interpreter may recurse.
    void CheckDepth(int depth, const TScriptToken& at) const;

    // Tokens
    const TScriptToken& Current() const { return FTokens[FPos]; }
    const TScriptToken& Peek(size_t ahead = 1) const;
    const TScriptToken& Take() { return FTokens[FPos++]; }
    bool TakeSymbol(const char* symbol);
    bool TakeKeyword(const char* keyword);
    void ExpectSymbol(const char* symbol);
    void ExpectKeyword(const char* keyword);
    QString ExpectIdentifier();
    bool IsIdentifier(const char* lowerName) const;
    [[noreturn]] void Fail(const TScriptToken& at, const QString& format, const QVariantList& arguments = {}) const;

    // Guards the compiler's own recursion against absurdly nested source.
    class TNesting
    {
    public:
        explicit TNesting(TScriptCompiler& compiler);
        ~TNesting();
        TNesting(const TNesting&) = delete;
        TNesting& operator=(const TNesting&) = delete;

    private:
        TScriptCompiler& FCompiler;
    };

    const TScriptLibrary& FLibrary;
    std::vector<TScriptToken> FTokens;
    size_t FPos = 0;
    int FNesting = 0;
    std::unique_ptr<TScriptProgram> FProgram;
    QHash<QString, TSymbol> FGlobals;
    TRoutineContext* FContext = nullptr;
    int FCodeIndex = 0;
};
