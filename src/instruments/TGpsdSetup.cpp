#include "TGpsdSetup.h"

#include <algorithm>

bool TGpsdSetup::Valid() const
{
    // A name or an address: letters, digits, ".", "-", "_", and ":" and "%"
    // of an IPv6 address with its zone.
    const auto hostCharacter
        = [](QChar c) { return c.isLetterOrNumber() || QStringLiteral(".-_:%").contains(c); };
    return !Host.isEmpty() && std::all_of(Host.begin(), Host.end(), hostCharacter) && Port > 0
        && Port <= 65535;
}

QString TGpsdSetup::Text() const
{
    // Joined, not formatted: a "%" of an IPv6 zone is no place marker.
    const QString host = Host.contains(QLatin1Char(':')) ? QLatin1Char('[') + Host + QLatin1Char(']') : Host;
    return host + QLatin1Char(':') + QString::number(Port);
}

TGpsdSetup TGpsdSetup::Parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    TGpsdSetup setup;
    QString port;
    if (trimmed.startsWith(QLatin1Char('['))) {
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        if (close < 0)
            return setup;
        setup.Host = trimmed.mid(1, close - 1).trimmed();
        const QString rest = trimmed.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':')))
            return TGpsdSetup {};
        port = rest.mid(1);
    } else if (trimmed.count(QLatin1Char(':')) == 1) {
        setup.Host = trimmed.section(QLatin1Char(':'), 0, 0).trimmed();
        port = trimmed.section(QLatin1Char(':'), 1);
    } else {
        // No port, or a bare IPv6 address.
        setup.Host = trimmed;
    }
    if (!port.isEmpty()) {
        bool ok = false;
        setup.Port = port.toInt(&ok);
        if (!ok)
            setup.Port = 0;
    }
    return setup;
}
