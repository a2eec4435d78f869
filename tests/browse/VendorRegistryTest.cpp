/*
 * Checks TVendorRegistry's import of pasted vendor lines and its refusal of duplicate prefixes on
 * import and edit. The fixture reads the vyrobce table in id order as "mac|name" lines and
 * collects only warning messages from the fixture's ui, so each test checks both what was stored
 * and what the user was told.
 */
#include "BrowseDbFixture.h"
#include "browse/TVendorRegistry.h"

namespace {

class VendorRegistry : public BrowseDbFixture
{
protected:
    QStringList Vendors() { return Rows("SELECT mac, nazev FROM vyrobce ORDER BY id"); }
    QStringList Warnings()
    {
        QStringList texts;
        for (const auto& [type, text] : ui.Messages)
            if (type == mtWarning)
                texts << text;
        return texts;
    }

    // Registry working on the fixture's connection, so its writes show in Vendors().
    TVendorRegistry registry { connection };
};

TEST_F(VendorRegistry, PastedLinesSkipBlanksAndCommentsAndStopAtALineWithoutPrefixOrName)
{
    const struct
    {
        const char* text;
        const char* name;
        bool result;
        QStringList stored;
    } cases[] = {
        { "00:0C:42;Vendor A\n\n// x\n00:1A:2B;Vendor B", "", true,
            { "00:0C:42|Vendor A", "00:1A:2B|Vendor B" } },
        // One prefix named by the name field; the lines after it are ignored.
        { "00:0c:43\n00:1A:2C;Vendor X", "Vendor C", true, { "00:0C:43|Vendor C" } },
        { "00:0C:44;Vendor E\n;Vendor D\n00:0C:45;Vendor F", "", true, { "00:0C:44|Vendor E" } },
        // Stored trimmed and upper-case, so the lookup can find it.
        { "00:0c:46 // note", "Vendor G", true, { "00:0C:46|Vendor G" } },
        { "", "Vendor H", false, {} },
    };
    for (const auto& c : cases) {
        // Table emptied per case so each case's stored list is its own.
        Sql("DELETE FROM vyrobce");
        EXPECT_EQ(registry.ImportujVyrobce(QString::fromUtf8(c.text), QString::fromUtf8(c.name)), c.result)
            << c.text;
        EXPECT_EQ(Vendors(), c.stored) << c.text;
    }
    EXPECT_TRUE(Warnings().isEmpty());
}

TEST_F(VendorRegistry, RefusedPrefixesAreNamedInOneWarningAndDoNotStopTheImport)
{
    ASSERT_TRUE(registry.ImportujVyrobce("00:0C:42;A\n00:0C:43;B", QString()));
    // Lower-case "00:0c:42" still collides with the stored upper-case prefix; both duplicates are
    // named in one warning and 00:0C:44 is still imported.
    ASSERT_TRUE(registry.ImportujVyrobce("00:0c:42;A again\n00:0C:43;B again\n00:0C:44;C", QString()));
    EXPECT_EQ(Vendors(), QStringList({ "00:0C:42|A", "00:0C:43|B", "00:0C:44|C" }));
    ASSERT_EQ(Warnings().size(), 1);
    EXPECT_TRUE(Warnings().first().contains("00:0C:42, 00:0C:43")) << Warnings().first().toStdString();

    ui.Messages.clear();
    // A single refused prefix gets its own message naming it.
    ASSERT_TRUE(registry.ImportujVyrobce("00:0C:44;C", QString()));
    EXPECT_EQ(Warnings(),
        QStringList({ QString::fromUtf8("Výrobce s MAC adresou \"00:0C:44\" už v DB existuje!") }));
}

TEST_F(VendorRegistry, AnEditCannotTakeAnotherVendorsPrefix)
{
    ASSERT_TRUE(registry.ImportujVyrobce("00:0C:42;A\n00:0C:43;B", QString()));
    std::vector<TVyrobce> rows = registry.NactiVyrobce();
    ASSERT_EQ(rows.size(), 2u);
    // " 00:0c:42 " trimmed and upper-cased equals row 0's prefix, so the edit is refused and
    // rows[1] keeps its old prefix.
    EXPECT_FALSE(registry.UpdateVyrobce(rows[1], " 00:0c:42 ", "B"));
    EXPECT_EQ(rows[1].Mac, "00:0C:43");
    EXPECT_EQ(Warnings().size(), 1);
    // A new prefix is stored trimmed and upper-case: "00:0c:43:1" becomes "00:0C:43:1".
    EXPECT_TRUE(registry.UpdateVyrobce(rows[1], "00:0c:43:1", "B1"));
    EXPECT_EQ(Vendors(), QStringList({ "00:0C:42|A", "00:0C:43:1|B1" }));
}

} // namespace
