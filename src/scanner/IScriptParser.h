#pragma once

#include <QString>

// A user script that turns one screen of the radio's display into prepared
// device lines. The controller owns one for the scan display and one for the
// snooper display and falls back to its built-in parser when a parse fails.
class IScriptParser
{
public:
    virtual ~IScriptParser() = default;

    // Setting a text that differs from the current one forgets the compiled form.
    virtual void SetScript(const QString& script) = 0;
    virtual QString Script() const = 0;

    // Runs the script over aData (a non-empty aScript replaces the script
    // first). True when it ran: aData then holds the output lines joined with
    // CR LF. False leaves the reason in LastError().
    virtual bool ParseMikrotikData(QString& aData, const QString& aScript) = 0;
    virtual QString LastError() const = 0;
};
