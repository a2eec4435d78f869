/*
 * Builds tile addresses from a URL template and cuts from them the host and extension that key the
 * tile cache.
 */
#include "map/TileUrl.h"

QString TileUrlFor(const QString& urlTemplate, int x, int y, int zoom)
{
    QString url = urlTemplate;
    // Every occurrence of each placeholder is replaced.
    url.replace(QStringLiteral("[x]"), QString::number(x));
    url.replace(QStringLiteral("[y]"), QString::number(y));
    url.replace(QStringLiteral("[zoom]"), QString::number(zoom));
    return url;
}

QString TileUrlHost(const QString& url)
{
    const int slashes = url.indexOf(QStringLiteral("//"));
    const QString rest = url.mid(slashes < 0 ? 1 : slashes + 2);
    const int end = rest.indexOf(QLatin1Char('/'));
    return end < 0 ? QString() : rest.left(end).trimmed();
}

QString TileUrlExtension(const QString& url)
{
    // "…3.png" gives ".png" and then "png"; a four-letter "jpeg" has no dot and stays as it is.
    QString tail = url.right(4);
    const int dot = tail.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        tail.remove(dot, 1);
    return tail.trimmed();
}
