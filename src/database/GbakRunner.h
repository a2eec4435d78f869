#pragma once

#include <QString>
#include <QStringList>

class IWorkProgress;

// Firebird's backup tool, run directly (no shell) with an argument vector; the
// credentials travel in ISC_USER / ISC_PASSWORD of the tool's environment,
// never on its command line or in the log. The tool's output goes into the
// progress dialog's log as it comes, after logBefore (the output of earlier
// runs of the same piece of work).
class TGbakRunner
{
public:
    // "gbak" in the program folder, else on PATH; empty when neither exists.
    static QString FindGbak();

    struct TResult
    {
        bool Started = false;
        bool Succeeded = false; // ended normally with exit code 0
        QString Output;
        QString ErrorText;       // why it did not start or ended abnormally
    };

    TResult Run(const QString& gbak, const QStringList& arguments, const QString& user, const QString& password,
        IWorkProgress& progress, const QString& logBefore = QString()) const;
};
