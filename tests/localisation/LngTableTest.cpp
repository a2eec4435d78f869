/*
 * Tests `TLngTable`, built directly from rows instead of a file. `Tr` looks a text up by name
 * first and then by its Czech wording, and the first matching row decides the result.
 * `ComponentRows` returns one component's property rows in file order. The last test covers
 * `StripNameSuffix`, which removes only a trailing underscore-and-digits suffix from a name.
 */
#include "localisation/TLngTable.h"

#include <gtest/gtest.h>

namespace {

// A constant text row: no form or component, and possibly no name.
TLngData TextRow(const QString& name, const QString& original, const QString& translated)
{
    TLngData row;
    row.Property_Name = name;
    row.Value_Original = original;
    row.Value_Translated = translated;
    row.IsConstant = 1;
    return row;
}

// The same row tied to a form and component, with the constant flag cleared.
TLngData PropertyRow(const QString& form, const QString& component, const QString& property,
    const QString& original, const QString& translated)
{
    TLngData row = TextRow(property, original, translated);
    row.FormFrame_Name = form;
    row.Component_Name = component;
    row.IsConstant = 0;
    return row;
}

} // namespace

TEST(LngTable, TextLookupFollowsTheFirstRowThatAnswers)
{
    // "Varování" appears twice, first without a translation, to show that the first row decides.
    const TLngTable table({
        TextRow(QString(), QStringLiteral("Chyba"), QStringLiteral("Error")),
        TextRow(QString(), QStringLiteral("Varování"), QString()),
        TextRow(QString(), QStringLiteral("Varování"), QStringLiteral("Warning")),
        TextRow(QStringLiteral("msgEnd"), QStringLiteral("Konec"), QStringLiteral("The end")),
        TextRow(QStringLiteral("msgEmpty"), QStringLiteral("Prázdné"), QString()),
        PropertyRow(QStringLiteral("fHlavni"), QStringLiteral("btnA"), QStringLiteral("Caption"),
            QStringLiteral("Uložit"), QStringLiteral("Save")),
    });
    struct Case
    {
        QString text;
        QString name;
        QString expected;
    };
    const Case cases[] = {
        { QStringLiteral("Chyba"), QString(), QStringLiteral("Error") },
        // The first row with that wording has no translation: the Czech text.
        { QStringLiteral("Varování"), QString(), QStringLiteral("Varování") },
        // A name wins over the wording.
        { QStringLiteral("Chyba"), QStringLiteral("msgEnd"), QStringLiteral("The end") },
        // An empty translation found by name gives the Czech text, not the wording's row.
        { QStringLiteral("Chyba"), QStringLiteral("msgEmpty"), QStringLiteral("Chyba") },
        // An unknown name falls back to the wording.
        { QStringLiteral("Chyba"), QStringLiteral("nothing"), QStringLiteral("Error") },
        // Property rows answer too, by their wording.
        { QStringLiteral("Uložit"), QString(), QStringLiteral("Save") },
        { QStringLiteral("Neznámý"), QString(), QStringLiteral("Neznámý") },
        { QString(), QString(), QString() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.Tr(c.text, c.name), c.expected) << c.text.toStdString() << " / " << c.name.toStdString();
}

TEST(LngTable, ComponentRowsKeepFileOrderAndRestoreCzechForEmptyTranslations)
{
    const TLngTable table({
        PropertyRow(QStringLiteral("fA"), QStringLiteral("btn"), QStringLiteral("Caption"), QStringLiteral("Uložit"),
            QStringLiteral("Save")),
        PropertyRow(QStringLiteral("fA"), QStringLiteral("btn"), QStringLiteral("Hint"), QStringLiteral("Uloží vše"),
            QString()),
        PropertyRow(QStringLiteral("fB"), QStringLiteral("btn"), QStringLiteral("Caption"), QStringLiteral("Zpět"),
            QStringLiteral("Back")),
    });
    // Only rows of this form and component, in the order given.
    const QList<TLngTable::TPropertyValue> rows = table.ComponentRows(QStringLiteral("fA"), QStringLiteral("btn"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Property_Name, QStringLiteral("Caption"));
    EXPECT_EQ(rows[0].Value, QStringLiteral("Save"));
    // An empty translation returns the Czech original.
    EXPECT_EQ(rows[1].Value, QStringLiteral("Uloží vše"));
    // An unknown component gives an empty list, not an error.
    EXPECT_TRUE(table.ComponentRows(QStringLiteral("fA"), QStringLiteral("other")).isEmpty());
    EXPECT_EQ(table.ComponentRows(QStringLiteral("fB"), QStringLiteral("btn")).first().Value, QStringLiteral("Back"));
}

TEST(LngTable, StripNameSuffixRemovesOnlyATrailingNumber)
{
    // Only an underscore followed by digits only, at the very end, is removed, and only the last
    // such suffix. A bare underscore, a mixed suffix or an empty name stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        { "fDetail_2", "fDetail" },
        { "fDetail_12", "fDetail" },
        { "fDetail", "fDetail" },
        { "fDetail_", "fDetail_" },
        { "fDetail_2a", "fDetail_2a" },
        { "f_Detail_x", "f_Detail_x" },
        { "f_a_3", "f_a" },
        { "", "" },
    };
    for (const auto& [name, stripped] : cases)
        EXPECT_EQ(StripNameSuffix(QString::fromLatin1(name)), QString::fromLatin1(stripped)) << name;
}
