/*
 * Checks that OuiToVendorLines turns the sample OUI registry into "MAC;name" lines ending in CR
 * LF. It also checks that importing those lines fills the vendor table and resolves a full MAC
 * address to its vendor.
 */
#include "OuiVendors.h"
#include "../../browse/BrowseDbFixture.h"
#include "browse/TVendorRegistry.h"

namespace {

TEST(OuiVendors, AssignmentLinesBecomeVendorLines)
{
    EXPECT_EQ(OuiToVendorLines(ReadFixture("oui/oui-sample.txt")),
        QString("00:22:72;American Micro-Fuel Device Corp.\r\n"
                "00:D0:EF;IGT, Gaming / Ltd\r\n"
                "08:00:30;CERN\r\n"));
    // Text without assignment lines gives an empty result, not an error.
    EXPECT_EQ(OuiToVendorLines("no assignments here\n"), QString());
}

class OuiVendorImport : public BrowseDbFixture
{
};

TEST_F(OuiVendorImport, TheConvertedRegistryFillsTheVendorTable)
{
    TVendorRegistry registry(connection);
    ASSERT_TRUE(registry.ImportujVyrobce(OuiToVendorLines(ReadFixture("oui/oui-sample.txt")), QString()));
    EXPECT_EQ(Rows("SELECT mac, nazev FROM vyrobce ORDER BY mac"),
        QStringList(
            { "00:22:72|American Micro-Fuel Device Corp.", "00:D0:EF|IGT, Gaming / Ltd", "08:00:30|CERN" }));
    EXPECT_EQ(connection.Vendors.VendorOf("08:00:30:12:34:56"), "CERN");
    // The import must not have reported any message to the user interface.
    EXPECT_TRUE(ui.Messages.isEmpty());
}

} // namespace
