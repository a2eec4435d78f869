#pragma once

#include <QString>

class TFbTransaction;

// One piece of work inside a longer transaction that is kept whole or undone
// whole: Release() keeps it; leaving the scope without Release() (a failure)
// rolls the transaction back to where the piece began, and the work before it
// stays. Database errors of SAVEPOINT and RELEASE are raised (TFbError).
class TSavepoint
{
public:
    TSavepoint(TFbTransaction& transaction, const QString& name);
    ~TSavepoint();
    TSavepoint(const TSavepoint&) = delete;
    TSavepoint& operator=(const TSavepoint&) = delete;

    void Release();

private:
    TFbTransaction& FTransaction;
    QString FName;
    bool FOpen = true;
};
