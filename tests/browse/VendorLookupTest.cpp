/*
 * Checks that the connection's in-memory vendor lookup gives the same answer as the SQL prefix
 * statement it stands in for, and that vendor changes made through TVendorRegistry reach it. The
 * fixture's ReferenceVendor runs the LIKE statement and commits, so each case is compared with
 * both a fixed answer and the database's.
 */
#include "BrowseDbFixture.h"
#include "browse/TVendorRegistry.h"
#include "database/TVendorLookup.h"

namespace {

class VendorLookup : public BrowseDbFixture
{
protected:
    // The answer of the statement the lists used to run for every device.
    QString ReferenceVendor(const QString& mac)
    {
        // The vendor prefix is used as a LIKE pattern, so '_' and '%' in it act as wildcards and
        // letter case is dropped on both sides; first 1 takes the table's stored order on ties.
        TFbStatement query(connection.ibtrHlavni,
            "select first 1 v.nazev from vyrobce v where UPPER(:mac) like (UPPER(v.mac) || '%')");
        query.SetParam("mac", mac);
        query.Execute();
        const QString name = query.Fetch() ? query.AsString("nazev") : QString();
        query.Close();
        // Ends the read so the next case starts a fresh transaction.
        CommitWork(&connection.ibtrHlavni, false);
        return name;
    }
};

TEST_F(VendorLookup, GivesTheAnswerOfTheLikeStatementTiesIncluded)
{
    // Inserted in key order: the table's stored order decides ties.
    const QList<std::pair<QString, QString>> vendors = {
        { "00:0C:42", "Routerboard" },
        { "00:0c", "Short lower-case" },
        { "00:1A:2B", "Long B" },
        { "00:1A", "Short C" },
        { "11:22:33 ", "Trailing blank" },
        { "AA:_B", "Wildcard" },
        { "BB:%:01", "Percent" },
    };
    // Ids follow list order, so "00:0C:42" comes before "00:0c" and wins the tie on
    // "00:0C:42:11:22:33".
    qint64 id = 1;
    for (const auto& [mac, name] : vendors)
        Sql("INSERT INTO vyrobce (id, mac, nazev) VALUES (:id, :mac, :nazev)", { id++, mac, name });

    const struct
    {
        const char* mac;
        const char* vendor;
    } cases[] = {
        { "00:0C:42:11:22:33", "Routerboard" }, // two prefixes match: the lower key wins
        { "00:0c:42:11:22:33", "Routerboard" }, // letter case does not matter
        { "00:0C:99:11:22:33", "Short lower-case" }, { "00:1A:2B:00:00:01", "Long B" },
        { "00:1A:FF:00:00:01", "Short C" }, { "11:22:33:44:55:66", "" }, // a trailing blank never matches
        { "AA:CB:00:00:00:00", "Wildcard" }, { "BB:77:88:01:00:00", "Percent" }, { "FF:FF:FF:FF:FF:FF", "" },
        { "00:0", "" }, // shorter than every prefix
    };
    for (const auto& c : cases) {
        const QString mac = QString::fromLatin1(c.mac);
        EXPECT_EQ(connection.Vendors.VendorOf(mac), QString::fromLatin1(c.vendor)) << c.mac;
        // The second check keeps the lookup tied to the statement's answer as well as to the fixed
        // expectation.
        EXPECT_EQ(connection.Vendors.VendorOf(mac), ReferenceVendor(mac)) << c.mac;
    }
}

// Import, rename to the shorter prefix "00:0C" (now matching 00:0C:99), then delete, with the
// lookup following each step.
TEST_F(VendorLookup, ChangesOfTheVendorTableReachTheLookup)
{
    EXPECT_EQ(connection.Vendors.VendorOf("00:0C:42:11:22:33"), QString());
    TVendorRegistry registry(connection);
    ASSERT_TRUE(registry.ImportujVyrobce("00:0C:42;Routerboard", QString()));
    EXPECT_EQ(connection.Vendors.VendorOf("00:0C:42:11:22:33"), "Routerboard");
    std::vector<TVyrobce> rows = registry.NactiVyrobce();
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(registry.UpdateVyrobce(rows[0], "00:0C", "Renamed"));
    EXPECT_EQ(connection.Vendors.VendorOf("00:0C:99:11:22:33"), "Renamed");
    registry.DeleteVyrobceFromDb(rows[0].VyrobceID);
    EXPECT_EQ(connection.Vendors.VendorOf("00:0C:99:11:22:33"), QString());
}

} // namespace
