/*
 * Exercises TMeasurementBrowser against the fixture's database. It covers listing measurements and
 * their devices, reading the bearings of a MAC, and deleting a measurement or device together with
 * its dependent rows. It also covers saving and editing measurements and devices entered by hand.
 * Each test seeds rows with the fixture's Sql, Measurement and Device helpers, calls the browser,
 * then checks what it returns or the raw tables read back with Rows, whose columns are joined by
 * '|'.
 */
#include "BrowseDbFixture.h"
#include "browse/TMeasurementBrowser.h"
#include "core/ComputerFacts.h"
#include "database/fb/FbError.h"

namespace {

class MeasurementBrowser : public BrowseDbFixture
{
protected:
    // Seeds one vendor prefix and two measurements dated a month apart. It adds three devices: 10
    // and 11 in measurement 1, and 20 in measurement 2 with device 10's MAC. Device 11's prefix
    // 00:1A:2B has no vendor row. Counts shows that the last Device argument sets how many zaznamy
    // rows a device gets: 3 + 0 + 2 = 5.
    void TwoMeasurements()
    {
        Sql("INSERT INTO vyrobce (id, mac, nazev) VALUES (1, '00:0C:42', 'Routerboard')");
        Measurement(1, "Starší", "2024-05-01");
        Measurement(2, "Novější", "2024-06-01");
        Device(10, 1, "00:0C:42:00:00:01", 5825, 3);
        Device(11, 1, "00:1A:2B:00:00:02", 900, 0);
        Device(20, 2, "00:0C:42:00:00:01", 2412, 2);
    }

    // Row counts in the order mereni, seznam, zaznamy, body, spectrum, as strings so a whole state
    // compares as one QStringList. After TwoMeasurements they read 2, 3, 5, 3, 3.
    QStringList Counts()
    {
        return { Rows("SELECT COUNT(*) FROM mereni").first(), Rows("SELECT COUNT(*) FROM seznam").first(),
            Rows("SELECT COUNT(*) FROM zaznamy").first(), Rows("SELECT COUNT(*) FROM body").first(),
            Rows("SELECT COUNT(*) FROM spectrum").first() };
    }

    // Base classes are constructed before members, so the fixture's connection exists when the
    // browser is built on it.
    TMeasurementBrowser browser { connection };
};

TEST_F(MeasurementBrowser, ListsMeasurementsNewestFirstAndDevicesWithVendorsAndCounts)
{
    TwoMeasurements();
    EXPECT_EQ(browser.CommittedListState().Count, 2);
    // Newest first: the 2024-06-01 measurement leads, so the one with id 1, dated 2024-05-01,
    // comes second.
    const std::vector<TMereni> measurements = browser.GetMeasList();
    ASSERT_EQ(measurements.size(), 2u);
    EXPECT_EQ(measurements[0].Nazev, QString::fromUtf8("Novější"));
    EXPECT_EQ(measurements[1].DBId, 1);

    // With false as the second argument, record counts are read: 3 for device 10 and 0 for device
    // 11.
    std::vector<TZarizeni> devices = browser.GetDeviceList(1, false);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].MacDbId, 10);
    EXPECT_EQ(devices[0].MacVendor, "Routerboard");
    EXPECT_EQ(devices[0].RecordCount, 3);
    EXPECT_EQ(devices[0].Azimut, -1000);
    EXPECT_EQ(devices[0].LatChar, QChar('N'));
    EXPECT_DOUBLE_EQ(devices[0].LongCoord, 14.5);
    // No vendor row prefixes device 11's MAC, so its vendor is an empty QString.
    EXPECT_EQ(devices[1].MacVendor, QString());
    EXPECT_EQ(devices[1].RecordCount, 0);

    // With true, the count is not read and RecordCount is -1. GetDeviceMeasCount then gives one
    // device's count on demand.
    devices = browser.GetDeviceList(1, true);
    EXPECT_EQ(devices[0].RecordCount, -1);
    EXPECT_EQ(browser.GetDeviceMeasCount(10), 3);

    int seen = 0;
    // The callback gets the number of devices loaded so far. Returning false stops loading after
    // the first device, so one device comes back and seen is 1.
    devices = browser.GetDeviceList(1, true, [&](int loaded) {
        seen = loaded;
        return false;
    });
    EXPECT_EQ(devices.size(), 1u);
    EXPECT_EQ(seen, 1);
}

// What the command line's estimate reads: the bearings of a MAC in every
// measurement, or of its device in one measurement.
TEST_F(MeasurementBrowser, BearingsOfAMacInAllMeasurementsOrInOne)
{
    TwoMeasurements();
    // Adds one zaznamy row for the given seznam id with level -70, azimut 90 and longitude 14.5 E.
    // Only the latitude and its letter vary.
    const auto observation = [&](qint64 device, double lat, const char* latChar) {
        Sql("INSERT INTO zaznamy (mac_id, z_level, azimut, z_lat, z_lat_char, z_long, z_long_char) "
            "VALUES (:mac_id, -70, 90, :lat, :lat_char, 14.5, 'E')",
            { device, lat, QString::fromLatin1(latChar) });
    };
    observation(10, 50.1, "N");
    // Three of these four observations come back for the MAC: the lower-case 'n' is accepted, but
    // the '?' row at latitude 0 is not.
    observation(10, 50.2, "n");
    observation(20, 33.9, "S");
    observation(20, 0, "?");

    EXPECT_TRUE(browser.MeasurementExists(2));
    EXPECT_FALSE(browser.MeasurementExists(99));
    EXPECT_EQ(browser.BearingsOfMac(QStringLiteral("00:0C:42:00:00:01"), std::nullopt).size(), 3u);
    const std::vector<TBearingObservation> second
        = browser.BearingsOfMac(QStringLiteral("00:0c:42:00:00:01"), 2);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_DOUBLE_EQ(second[0].Lat, -33.9);
    EXPECT_EQ(second[0].Azimut, 90);
    // Device 11's MAC is only in measurement 1, and measurement 99 does not exist, so both give
    // nothing.
    EXPECT_TRUE(browser.BearingsOfMac(QStringLiteral("00:1A:2B:00:00:02"), 2).empty());
    EXPECT_TRUE(browser.BearingsOfMac(QStringLiteral("00:0C:42:00:00:01"), 99).empty());
}

TEST_F(MeasurementBrowser, DeletesCascadeAndKeepOtherMeasurements)
{
    TwoMeasurements();
    // Device 11 had no zaznamy rows, so the counts drop from 2,3,5,3,3 to 2,2,5,2,2: its seznam
    // row goes with one body and one spectrum row.
    EXPECT_EQ(browser.DeleteDeviceFromDb(11), 1);
    EXPECT_EQ(Counts(), QStringList({ "2", "2", "5", "2", "2" }));
    // Measurement 1 takes device 10 with its 3 zaznamy rows and its body and spectrum rows.
    // Measurement 2 and device 20 remain.
    browser.DeleteMeasFromDb(1);
    EXPECT_EQ(Counts(), QStringList({ "1", "1", "2", "1", "1" }));
    EXPECT_EQ(Rows("SELECT id FROM seznam"), QStringList({ "20" }));
}

TEST_F(MeasurementBrowser, AFailedDeleteIsRolledBackWhole)
{
    TwoMeasurements();
    // The last step of the cascade fails: nothing of the measurement may go.
    Sql("CREATE EXCEPTION E_KEEP 'kept'");
    // Raising an exception on any delete from mereni makes the cascade fail at its final step.
    Sql("CREATE TRIGGER MERENI_KEEP FOR MERENI ACTIVE BEFORE DELETE POSITION 0 AS BEGIN EXCEPTION E_KEEP; "
        "END");
    EXPECT_THROW(browser.DeleteMeasFromDb(1), TFbError);
    // Counts unchanged from 2,3,5,3,3 show that the rows the cascade removed earlier came back as
    // well.
    EXPECT_EQ(Counts(), QStringList({ "2", "3", "5", "3", "3" }));
    Sql("CREATE TRIGGER SEZNAM_KEEP FOR SEZNAM ACTIVE BEFORE DELETE POSITION 0 AS BEGIN EXCEPTION E_KEEP; "
        "END");
    // The same holds for a device: the seznam delete fails, and its body and spectrum rows stay.
    EXPECT_THROW(browser.DeleteDeviceFromDb(11), TFbError);
    EXPECT_EQ(Counts(), QStringList({ "2", "3", "5", "3", "3" }));
    // The transaction goes on working afterwards.
    EXPECT_EQ(browser.CommittedListState().Count, 2);
}

TEST_F(MeasurementBrowser, DevicesAndMeasurementsEnteredByHandAreStoredAsEntered)
{
    // The name keeps its blanks. MeasExists finds ' Ruční ' but not the trimmed name, for this
    // computer's name and today's date.
    const int64_t measurement = browser.SaveNewMeasurement(" Ruční ");
    EXPECT_TRUE(browser.MeasExists(" Ruční ", GetComputerNameText(), QDate::currentDate()));
    EXPECT_FALSE(browser.MeasExists("Ruční", GetComputerNameText(), QDate::currentDate()));
    browser.UpdateMeasName({ measurement, "Přejmenované" });
    // Renaming changes only the name; the date stays today's.
    EXPECT_EQ(Rows("SELECT nazev, datum FROM mereni"),
        QStringList({ QString::fromUtf8("Přejmenované|") + QDate::currentDate().toString(Qt::ISODate) }));

    TZarizeni device;
    device.Mac = "00:0C:42:00:00:09";
    device.Ssid = "sit";
    device.Freq = 5180;
    device.Level = -70;
    device.Noise = -1;
    device.Snr = -1;
    device.Azimut = -45;
    device.LatCoord = 50.5;
    device.LongCoord = 14.25;
    device.LatChar = 'N';
    device.LongChar = 'E';
    // The stored row holds the entered values plus 'AB R', -1 and -1 in mac_attrib, ref_id and
    // provozovatel_id. The returned key goes into MacDbId for the edits below.
    device.MacDbId = browser.SaveNewDevice(device, measurement, "radio");
    EXPECT_EQ(
        Rows("SELECT mac, mac_attrib, ref_id, provozovatel_id, last_ssid, last_radioname, last_freq, azimut, "
             "last_lat_char FROM seznam"),
        QStringList({ "00:0C:42:00:00:09|AB R|-1|-1|sit|radio|5180|-45|N" }));
    EXPECT_EQ(browser.GetDeviceRadioName(device.MacDbId), "radio");

    // The edit changes the radio name, frequency and latitude letter, while the stored MAC stays
    // as first saved.
    device.Mac = "FF:FF:FF:FF:FF:FF";
    device.Freq = 2412;
    device.LatChar = 'S';
    browser.UpdateEditedDevice(device, "jine");
    EXPECT_EQ(Rows("SELECT mac, last_radioname, last_freq, last_lat_char FROM seznam"),
        QStringList({ "00:0C:42:00:00:09|jine|2412|S" }));
    // An id with no row gives an empty radio name.
    EXPECT_EQ(browser.GetDeviceRadioName(999), QString());
}

} // namespace
