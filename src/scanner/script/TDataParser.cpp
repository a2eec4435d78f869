/*
 * Adapts the script engine to parsing radio data. The compiled script is kept and reused until its
 * source changes. The data text is loaded into the input list and run, and the result list is
 * joined with CR LF. Errors are stored as a format plus arguments, so LastError gives the Czech
 * text and ShownLastError renders the same error in the selected language. Every public member
 * takes FCS, so state changes and runs are serialized.
 */
#include "TDataParser.h"

#include "TScriptStringList.h"
#include "core/TextFormat.h"
#include "core/Translation.h"

#include <QMutexLocker>

namespace {
const char* const kNoScript = "Není zadán skript pro zpracování dat!";
const char* const kCompileFailed = "Při kompilaci skriptu došlo k chybě!";
// The arguments are the run error text, the routine number and the code index.
const char* const kRunFailed = "Při zpracování skriptu došlo k chybě \"%s\" na řádku [%d.%d]!";
} // namespace

// Both lists are created once and kept for the parser's lifetime. The result list is never cleared
// here.
TDataParser::TDataParser()
    : FDataInput(TScriptEngine::NewStringList()), FParsedResult(TScriptEngine::NewStringList())
{
}

TDataParser::~TDataParser() = default;

void TDataParser::SetScript(const QString& script)
{
    QMutexLocker lock(&FCS);
    // Setting the same text keeps the compiled state. Changed text is compiled on the next parse.
    if (script == FPSCompiler.Source())
        return;
    FPSCompiler.SetSource(script);
    FScritpIsCompiled = false;
}

QString TDataParser::Script() const
{
    QMutexLocker lock(&FCS);
    return FPSCompiler.Source();
}

bool TDataParser::ScriptIsCompiled() const
{
    QMutexLocker lock(&FCS);
    return FScritpIsCompiled;
}

void TDataParser::SetStepBudget(qint64 steps)
{
    QMutexLocker lock(&FCS);
    FPSCompiler.SetStepBudget(steps);
}

void TDataParser::SetError(const QString& format, const QVariantList& arguments)
{
    FLastErrorFormat = format;
    FLastErrorArguments = arguments;
    FLastErrorIsRunError = false;
}

bool TDataParser::ParseMikrotikData(QString& aData, const QString& aScript)
{
    QMutexLocker lock(&FCS);
    // Clears the previous error first, so a successful parse leaves LastError empty.
    SetError(QString());
    // An empty aScript keeps the current script.
    if (!aScript.isEmpty() && aScript != FPSCompiler.Source()) {
        FPSCompiler.SetSource(aScript);
        FScritpIsCompiled = false;
    }
    if (FPSCompiler.Source().isEmpty()) {
        SetError(kNoScript);
        return false;
    }
    if (!FScritpIsCompiled) {
        // A failed compile leaves the flag false, so the next parse compiles again.
        FScritpIsCompiled = FPSCompiler.Compile();
        if (!FScritpIsCompiled) {
            SetError(kCompileFailed);
            return false;
        }
    }
    FDataInput->SetText(aData);
    if (!FPSCompiler.Run(FDataInput, FParsedResult)) {
        const TScriptRuntimeError& error = *FPSCompiler.RunError();
        // Stores the Czech error text. ShownLastError later replaces argument 0 with the
        // translated text.
        SetError(kRunFailed, {FPSCompiler.RunErrorText(), error.RoutineNumber, error.CodeIndex});
        // This is set after SetError, because SetError resets it to false.
        FLastErrorIsRunError = true;
        return false;
    }
    // aData is overwritten only on success. On any failure it keeps the input text.
    aData = FParsedResult->Items.join(QStringLiteral("\r\n"));
    return true;
}

QString TDataParser::LastError() const
{
    QMutexLocker lock(&FCS);
    // An empty format means that no error is recorded.
    return FLastErrorFormat.isEmpty() ? QString() : FormatText(FLastErrorFormat, FLastErrorArguments);
}

QString TDataParser::ShownLastError() const
{
    QMutexLocker lock(&FCS);
    if (FLastErrorFormat.isEmpty())
        return QString();
    QVariantList arguments = FLastErrorArguments;
    // For a run error, argument 0 is the error text, which has its own translation.
    if (FLastErrorIsRunError)
        arguments[0] = FPSCompiler.RunErrorText(true);
    return TrFormat(FLastErrorFormat, arguments);
}

QString TDataParser::CompilerMessages() const
{
    QMutexLocker lock(&FCS);
    return FPSCompiler.MessagesText();
}

QString TDataParser::ShownCompilerMessages() const
{
    QMutexLocker lock(&FCS);
    return FPSCompiler.MessagesText(true);
}
