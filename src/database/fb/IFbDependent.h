#pragma once

class TFbTransaction;

// What lives on a connection and must end before it does: its statements and
// transactions. The connection knows them only through this, so the wrappers
// include one another one way (statement -> transaction -> attachment).
class IFbDependent
{
public:
    virtual ~IFbDependent() = default;
    // A transaction of the connection ends: rows it opened end with it.
    virtual void AbandonCursorsOf(const TFbTransaction& transaction) = 0;
    // The connection closes: end quietly, without raising.
    virtual void Abandon() = 0;
};
