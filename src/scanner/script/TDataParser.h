#pragma once

#include "TScriptEngine.h"
#include "scanner/IScriptParser.h"

#include <QMutex>
#include <QString>
#include <QVariantList>
#include <memory>

class TScriptStringList;

// One user parser script: takes one screen of the radio's display as text,
// runs the script over it and returns the prepared device lines the script
// put into ResultSL. The script is compiled once and reused until its text
// changes. Every operation holds the parser's lock, so a script is never
// replaced while it runs. ResultSL is not emptied between calls: a script
// clears it itself when it should start afresh.
class TDataParser : public IScriptParser
{
public:
    TDataParser();
    ~TDataParser() override;

    void SetScript(const QString& script) override;
    QString Script() const override;
    bool ScriptIsCompiled() const;

    bool ParseMikrotikData(QString& aData, const QString& aScript) override;

    // The texts in Czech, safe on any thread.
    QString LastError() const override;
    // All messages of the last compilation, each followed by CR LF.
    QString CompilerMessages() const;
    // The same texts in the selected language (UI thread only).
    QString ShownLastError() const;
    QString ShownCompilerMessages() const;

    // Steps a run may take (the endless-loop guard).
    void SetStepBudget(qint64 steps);

private:
    void SetError(const QString& format, const QVariantList& arguments = {});

    mutable QMutex FCS;
    QString FLastErrorFormat;
    QVariantList FLastErrorArguments;
    bool FLastErrorIsRunError = false;
    bool FScritpIsCompiled = false;
    TScriptEngine FPSCompiler;
    std::shared_ptr<TScriptStringList> FDataInput;
    std::shared_ptr<TScriptStringList> FParsedResult;
};
