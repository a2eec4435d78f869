/*
 * Ends the process at once with SIGKILL when the given name equals SKARVO_CRASH_AT, which is read
 * only on the first call.
 */
#include "core/CrashPoint.h"

#include <QByteArray>
#include <QtGlobal>
#include <csignal>

void CrashPoint(const char* name)
{
    static const QByteArray chosen = qgetenv("SKARVO_CRASH_AT");
    if (!chosen.isEmpty() && chosen == name)
        std::raise(SIGKILL);
}
