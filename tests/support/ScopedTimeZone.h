#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

// The process's time zone (TZ) while the object lives. Stored times are the
// machine's local time; only a zone with daylight saving shows a conversion
// that is missing or done twice.
class TScopedTimeZone
{
public:
    explicit TScopedTimeZone(const char* zone)
        : FHadZone(qEnvironmentVariableIsSet("TZ"))
        , FPrevious(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TScopedTimeZone()
    {
        if (FHadZone)
            qputenv("TZ", FPrevious);
        else
            qunsetenv("TZ");
        tzset();
    }
    TScopedTimeZone(const TScopedTimeZone&) = delete;
    TScopedTimeZone& operator=(const TScopedTimeZone&) = delete;

private:
    bool FHadZone;
    QByteArray FPrevious;
};
