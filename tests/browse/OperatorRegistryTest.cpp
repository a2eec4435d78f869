/*
 * Exercises TOperatorRegistry and TDeviceDetail on the fixture's database. The tests cover listing
 * operators, storing, editing and dropping offences, and assigning an operator to devices that
 * share a MAC. Each test seeds measurements and devices with the fixture's helpers, calls the
 * registry or the detail, then checks the results or table rows read with Rows. A last test checks
 * how OffenceKinds splits a comma-separated list.
 */
#include "BrowseDbFixture.h"
#include "browse/TDeviceDetail.h"
#include "browse/TOperatorRegistry.h"

namespace {

class OperatorRegistry : public BrowseDbFixture
{
protected:
    // Base classes are constructed before members, so the fixture's connection exists when the
    // registry is built.
    TOperatorRegistry registry { connection };
};

TEST_F(OperatorRegistry, OperatorsComeInCzechOrder)
{
    // Inserted out of order. The expected list puts C before Č and Ch after H, which is Czech
    // collation, not code-point order.
    for (const char* name : { "Chalupa", "Čech", "Hrubý", "Cibulka" })
        registry.AddProvToDb(QString::fromUtf8(name), QString(), QString());
    QStringList names;
    for (const TProvozovatel& row : registry.NactiProvozovatele())
        names << row.Name;
    EXPECT_EQ(
        names, QStringList({ "Cibulka", QString::fromUtf8("Čech"), QString::fromUtf8("Hrubý"), "Chalupa" }));
    EXPECT_EQ(registry.OperatorCount(), 4);
}

TEST_F(OperatorRegistry, OffencesBelongToTheirOperatorAndGoWithIt)
{
    Measurement(1, QString::fromUtf8("Jízda"));
    Device(10, 1, "00:0C:42:00:00:01");
    const int64_t keeper = registry.AddProvToDb("Keeper", "Street 1", "note");
    const int64_t other = registry.AddProvToDb("Other", QString(), QString());
    // Device 10 is given the keeper directly in SQL, not through the registry.
    Sql("UPDATE seznam SET provozovatel_id = :p WHERE id = 10", { qint64(keeper) });

    TProhresek fromDevice;
    fromDevice.PrvID = keeper;
    fromDevice.MacID = 10;
    fromDevice.Zprava = "Z";
    fromDevice.DruhProhresku = "radar";
    fromDevice.Datum = QDateTime(QDate(2024, 5, 2), QTime(0, 0));
    // The description joins the device's SSID (as the Device helper stored it for id 10), its MAC
    // and the measurement name with ' | '.
    EXPECT_EQ(registry.DeviceOfOffence(fromDevice), QString::fromUtf8("ssid-10 | 00:0C:42:00:00:01 | Jízda"));
    // AddProhToDb returns the new offence's key.
    fromDevice.PrhID = registry.AddProhToDb(fromDevice);
    TProhresek fromMenu;
    // Not tied to a device: MacID is left unset and reads back as -1.
    fromMenu.PrvID = keeper;
    fromMenu.Datum = QDateTime(QDate(2024, 6, 1), QTime(0, 0));
    registry.AddProhToDb(fromMenu);
    TProhresek othersOffence = fromMenu;
    othersOffence.PrvID = other;
    registry.AddProhToDb(othersOffence);

    // Only the keeper's two offences come back, the later date first. The other operator's offence
    // is left out.
    std::vector<TProhresek> offences = registry.NactiProhresky(keeper);
    ASSERT_EQ(offences.size(), 2u);
    EXPECT_EQ(offences[0].Datum.date(), QDate(2024, 6, 1)); // newest first
    EXPECT_EQ(offences[0].MacID, -1);
    EXPECT_EQ(offences[1].MacID, 10);
    EXPECT_EQ(offences[1].DruhProhresku, "radar");

    // offences[1] is the device offence of 2024-05-02. UpdateProh writes its changed message by
    // its key.
    offences[1].Zprava = "upraveno";
    registry.UpdateProh(offences[1]);
    EXPECT_EQ(registry.NactiProhresky(keeper)[1].Zprava, "upraveno");

    // The device is gone: the offence forgets it.
    Sql("DELETE FROM seznam WHERE id = 10");
    EXPECT_EQ(registry.DeviceOfOffence(offences[1]), std::nullopt);
    // Once the device row is gone, the stored p_mac_id also reads -1, not only the description.
    EXPECT_EQ(Rows(QString("SELECT p_mac_id FROM prohresek WHERE id = %1").arg(offences[1].PrhID)),
        QStringList({ "-1" }));

    Device(11, 1, "00:0C:42:00:00:02");
    Sql("UPDATE seznam SET provozovatel_id = :p WHERE id = 11", { qint64(keeper) });
    // Deleting the keeper removes its offences and leaves only Other's. Device 11 still names the
    // keeper as its operator.
    registry.DeleteProvFromDb(keeper);
    EXPECT_EQ(Rows("SELECT provozovatel_id FROM prohresek"), QStringList({ QString::number(other) }));
    EXPECT_EQ(Rows("SELECT provozovatel_id FROM seznam"), QStringList({ QString::number(keeper) }));
}

TEST_F(OperatorRegistry, TheDetailShowsOneMacAcrossMeasurementsAndAssignsItsOperator)
{
    Measurement(1, "A");
    Measurement(2, "B");
    Device(10, 1, "00:0C:42:00:00:01");
    Device(11, 1, "00:1A:2B:00:00:02");
    Device(20, 2, "00:0C:42:00:00:01");
    // Stored last, with the lowest key and in lower case: listed first all the same.
    Device(5, 2, "00:0c:42:00:00:01");
    const int64_t keeper = registry.AddProvToDb("Keeper", QString(), QString());
    TDeviceDetail detail(connection);
    // Reads the MAC stored for seznam row 20.
    EXPECT_EQ(detail.MacOfDevice(20), "00:0C:42:00:00:01");
    // Upper- and lower-case spellings of the MAC both match. Device 11's different MAC is left
    // out.
    const std::vector<TKeyedItem> rows = detail.MeasurementsOfMac("00:0C:42:00:00:01");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Id, 5);
    EXPECT_EQ(rows[1].Id, 10);
    EXPECT_EQ(rows[2].Text, "B");
    const std::vector<TKeyedItem> operators = detail.Operators();
    ASSERT_EQ(operators.size(), 2u);
    // Besides the one stored operator, the list begins with an entry of id -1.
    EXPECT_EQ(operators[0].Id, -1);

    // -1 means no operator is set. Assigning one to device 10 leaves device 20, with the same MAC,
    // unassigned.
    EXPECT_EQ(detail.OperatorOfDevice(10), -1);
    detail.PriradProvozovatele(10, keeper);
    EXPECT_EQ(detail.OperatorOfDevice(10), keeper);
    EXPECT_EQ(detail.OperatorOfDevice(20), -1);
    // Only the listed ids 10 and 20 get the keeper. Device 5, with the same MAC, and device 11
    // keep NULL, which shows as nothing after the bar.
    detail.CurrentProviderToAllMacs(keeper, { 10, 20 });
    EXPECT_EQ(Rows("SELECT id, provozovatel_id FROM seznam ORDER BY id"),
        QStringList({ "5|", QString("10|%1").arg(keeper), "11|", QString("20|%1").arg(keeper) }));
    ASSERT_TRUE(detail.Device(20).has_value());
    EXPECT_EQ(detail.Device(20)->Azimut, -1000);
    // An unknown id gives no value rather than a default device.
    EXPECT_FALSE(detail.Device(99).has_value());
}

TEST(OffenceKinds, ATrailingCommaAddsNoItem)
{
    // The text splits into six parts, the last one empty, and five kinds come back, so the empty
    // trailing part is dropped.
    EXPECT_EQ(OffenceKinds(QString::fromUtf8("indoor,radar,nadpásmo,podpásmo,mimo pásmo,")).size(), 5);
}

} // namespace
