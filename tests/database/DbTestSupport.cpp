#include "DbTestSupport.h"

TFbConnectParams TempDatabaseFolder::Params(const QString& fileName) const
{
    // The embedded engine trusts the operating system's user; the name only
    // becomes the owner of what is created.
    return TFbConnectParams {Path(fileName), QStringLiteral("SYSDBA"), QString()};
}
