/*
 * Checks the helpers that take the host and extension used in the cache key from a tile URL
 * template, and the filling of its [zoom], [x] and [y] placeholders.
 */
#include "map/TileUrl.h"

#include <gtest/gtest.h>

TEST(TileUrl, HostAndExtensionKeyTheCache)
{
    const struct
    {
        const char* url;
        const char* host;
        const char* extension;
    } cases[] = {
        { "https://tiles.example.org/[zoom]/[x]/[y].png", "tiles.example.org", "png" },
        { "http://127.0.0.1:8080/a/b/1/2/3.jpeg", "127.0.0.1:8080", "jpeg" },
        { "abc/def", "bc", "/def" },
        { "http://host.example", "", "mple" },
    };
    // The last two rows fix the results for text without a scheme and for a URL without a path.
    for (const auto& c : cases) {
        EXPECT_EQ(TileUrlHost(QString::fromLatin1(c.url)), QString::fromLatin1(c.host)) << c.url;
        EXPECT_EQ(TileUrlExtension(QString::fromLatin1(c.url)), QString::fromLatin1(c.extension)) << c.url;
    }
}

TEST(TileUrl, PlaceholdersAreFilled)
{
    // The numbers are x, y and zoom in that order, and every [x] is replaced, the one in the query
    // included.
    EXPECT_EQ(TileUrlFor(QStringLiteral("http://h/[zoom]/[x]/[y].png?k=[x]"), 17, 5, 9),
        QStringLiteral("http://h/9/17/5.png?k=17"));
}
