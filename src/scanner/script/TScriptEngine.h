#pragma once

#include "ScriptValue.h"
#include "TScriptMessage.h"
#include "TScriptProgram.h"
#include "TScriptRuntimeError.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class TScriptStringList;

// One script of the parser language: its source, its compiled form and the
// last run's error. The global variables InputSL and ResultSL (TStringList)
// are bound to the lists handed to Run. The script's other global variables
// keep their values from one run to the next until the script is compiled
// again. Not thread-safe: the owner serialises access.
class TScriptEngine
{
public:
    // Enough for a busy screen many times over; an endless loop ends within
    // a fraction of a second.
    static constexpr qint64 kDefaultStepBudget = 5'000'000;

    TScriptEngine();
    ~TScriptEngine();

    void SetSource(const QString& source);
    const QString& Source() const { return FSource; }

    // True when the source compiled; the messages tell why not.
    bool Compile();
    const std::vector<TScriptMessage>& Messages() const { return FMessages; }
    // Every message as "[Chyba] (line:column): text" followed by CR LF.
    QString MessagesText(bool translated = false) const;

    void SetStepBudget(qint64 steps) { FStepBudget = steps; }

    // Runs the compiled main block. False on a run-time error (see RunError).
    bool Run(const std::shared_ptr<TScriptStringList>& input, const std::shared_ptr<TScriptStringList>& result);
    const std::optional<TScriptRuntimeError>& RunError() const { return FRunError; }
    // The run-time error's text with its source position.
    QString RunErrorText(bool translated = false) const;

    // Creates a TStringList object of the script library.
    static std::shared_ptr<TScriptStringList> NewStringList();

private:
    QString FSource;
    std::unique_ptr<TScriptProgram> FProgram;
    std::vector<TScriptValue> FGlobals;
    std::vector<TScriptMessage> FMessages;
    std::optional<TScriptRuntimeError> FRunError;
    qint64 FStepBudget = kDefaultStepBudget;
};
