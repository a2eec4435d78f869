/*
 * Table-driven tests of TokenIndexOf and TokenAt, which treat a string as fields split by a given
 * separator and numbered from 1.
 */
#include "core/Tokens.h"

#include <gtest/gtest.h>

TEST(Tokens, IndexOf)
{
    struct Case
    {
        QString text;
        QString token;
        int expected;
    };
    // The rules the cases pin down: a trailing separator adds no field, spaces around a field are
    // trimmed, and matching is case-sensitive and whole-field. The first match wins, an empty
    // token finds the first empty field, and -1 means not found.
    const Case cases[] = {
        { "MAC;LAT;LON", "LON", 3 },
        { "MAC;LAT;LON;", "LON", 3 },
        { "MAC;LAT;LON", "ALT", -1 },
        { " MAC ; LAT ;LON", "LAT", 2 },
        { "MAC;LAT;LAT", "LAT", 2 },
        { "MAC;LAT", "lat", -1 },
        { "MAC;;LON", "", 2 },
        { "MAC;LATLON", "LAT", -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TokenIndexOf(c.text, c.token, ';'), c.expected)
            << c.text.toStdString() << " / " << c.token.toStdString();
}

TEST(Tokens, At)
{
    struct Case
    {
        QString text;
        int index;
        QString expected;
    };
    // An index outside 1..count, zero and negatives included, gives an empty string. A trailing
    // separator does not create a fourth field.
    const Case cases[] = {
        { "MAC;LAT;LON", 1, "MAC" },
        { "MAC; LAT ;LON", 2, "LAT" },
        { "MAC;LAT;LON", 3, "LON" },
        { "MAC;LAT;LON;", 3, "LON" },
        { "MAC;LAT;LON", 4, "" },
        { "MAC;LAT;LON;", 4, "" },
        { "MAC;LAT;LON", 0, "" },
        { "MAC;LAT;LON", -1, "" },
        { "", 1, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TokenAt(c.text, c.index, ';'), c.expected) << c.text.toStdString() << " / " << c.index;
    // The separator is a parameter, so a comma works the same way.
    EXPECT_EQ(TokenAt("a,b,c", 2, ','), "b");
}
