/*
 * Compiles one script against the standard library with two host variables, keeps the compiled
 * program and a working copy of its global values, and runs the main block against string lists
 * the host supplies. SetSource drops the program, globals and messages, so Compile must follow
 * before Run can do anything. Run writes into the same globals vector each time, and only Compile
 * resets it to the program's initial values. Errors thrown while running are kept in FRunError,
 * which RunError and RunErrorText read back.
 */
#include "TScriptEngine.h"

#include "ScriptStatements.h"
#include "TScriptCompiler.h"
#include "TScriptLibrary.h"
#include "TScriptStringList.h"
#include "core/TextFormat.h"
#include "core/Translation.h"

#include <exception>

namespace {

// Both branches take the same format and arguments; only the translation step differs.
QString Localised(const QString& format, const QVariantList& arguments, bool translated)
{
    return translated ? TrFormat(format, arguments) : FormatText(format, arguments);
}

} // namespace

TScriptEngine::TScriptEngine() = default;
TScriptEngine::~TScriptEngine() = default;

void TScriptEngine::SetSource(const QString& source)
{
    FSource = source;
    FProgram.reset();
    FGlobals.clear();
    FMessages.clear();
}

bool TScriptEngine::Compile()
{
    const TScriptLibrary& library = TScriptLibrary::Standard();
    const TScriptType* listType = library.StringListClass().Type;
    TScriptCompiler compiler(library);
    // Run fills HostSlots[0] with the input list and HostSlots[1] with the result list, matching
    // the order of the host variables listed here.
    FProgram = compiler.Compile(FSource, {{"InputSL", listType}, {"ResultSL", listType}}, FMessages);
    // On failure the globals become empty, and Run returns before touching them because FProgram
    // is null.
    FGlobals = FProgram ? FProgram->GlobalInit : std::vector<TScriptValue>();
    return FProgram != nullptr;
}

QString TScriptEngine::MessagesText(bool translated) const
{
    QString text;
    for (const TScriptMessage& message : FMessages) {
        const QString body = translated ? message.TranslatedText() : message.Text();
        text += Localised("[Chyba] (%d:%d): %s", {message.Line, message.Column, body}, translated) + "\r\n";
    }
    return text;
}

bool TScriptEngine::Run(const std::shared_ptr<TScriptStringList>& input, const std::shared_ptr<TScriptStringList>& result)
{
    // Cleared before the program check, so a false return without a program leaves RunErrorText
    // empty.
    FRunError.reset();
    if (!FProgram)
        return false;
    input->HostOwned = true;
    result->HostOwned = true;
    FGlobals[static_cast<size_t>(FProgram->HostSlots[0])] = TScriptObjectRef(input);
    FGlobals[static_cast<size_t>(FProgram->HostSlots[1])] = TScriptObjectRef(result);
    // The run works on FGlobals itself, which is why values the script stores in its globals are
    // still there on the next run.
    TScriptRun run(FGlobals, FStepBudget);
    try {
        FProgram->Routines.front()->Body->Execute(run);
    } catch (const TScriptRuntimeError& error) {
        FRunError = error;
    } catch (const std::exception& error) {
        // A fault of the interpreter itself must not take the scanner's
        // thread down: the run fails and the built-in parser takes over.
        FRunError = TScriptRuntimeError{
            TScriptMessage{0, 0, "Vnitřní chyba interpretu skriptů: %s", {QString::fromLocal8Bit(error.what())}}, 0, 0,
            true};
    }
    // The lists belong to the caller; the script keeps no hold on them.
    FGlobals[static_cast<size_t>(FProgram->HostSlots[0])] = TScriptObjectRef();
    // Both slots are cleared after every outcome, whether the run succeeded or either catch block
    // ran.
    FGlobals[static_cast<size_t>(FProgram->HostSlots[1])] = TScriptObjectRef();
    return !FRunError;
}

QString TScriptEngine::RunErrorText(bool translated) const
{
    if (!FRunError)
        return QString();
    const TScriptMessage& message = FRunError->Message;
    const QString body = translated ? message.TranslatedText() : message.Text();
    // The line and column are appended after the message body.
    return Localised("%s (řádek %d, sloupec %d)", {body, message.Line, message.Column}, translated);
}

std::shared_ptr<TScriptStringList> TScriptEngine::NewStringList()
{
    // Each call creates a fresh list of the standard library's string-list class.
    return std::make_shared<TScriptStringList>(TScriptLibrary::Standard().StringListClass());
}
