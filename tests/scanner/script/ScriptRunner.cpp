/*
 * Compiles the source with a fresh engine and records the compiler messages. Only a script that
 * compiled is then run over the input text, and the run collects ResultSL's lines, the run-time
 * error text and, when an error object exists, its Fatal flag and routine number.
 */
#include "ScriptRunner.h"

#include "scanner/script/TScriptEngine.h"
#include "scanner/script/TScriptStringList.h"

TScriptOutcome RunScript(const QString& source, const QString& input, qint64 stepBudget)
{
    TScriptOutcome outcome;
    TScriptEngine engine;
    // A budget of zero or less keeps the engine's own default, which
    // TheDefaultBudgetStopsAnEndlessLoop relies on.
    if (stepBudget > 0)
        engine.SetStepBudget(stepBudget);
    engine.SetSource(source);
    outcome.Compiled = engine.Compile();
    outcome.Messages = engine.MessagesText();
    if (!outcome.Compiled)
        return outcome;
    auto in = TScriptEngine::NewStringList();
    in->SetText(input);
    auto out = TScriptEngine::NewStringList();
    outcome.Ran = engine.Run(in, out);
    outcome.Output = out->Items.join('|');
    outcome.RunError = engine.RunErrorText();
    if (engine.RunError()) {
        outcome.Fatal = engine.RunError()->Fatal;
        outcome.RoutineNumber = engine.RunError()->RoutineNumber;
    }
    return outcome;
}

QString WrapScript(const QString& declarations, const QString& body)
{
    return "program T;\nprocedure W(const S: string);\nbegin\n  ResultSL.Add(S);\nend;\n" + declarations
        + "\nbegin\n" + body + "\nend.\n";
}
