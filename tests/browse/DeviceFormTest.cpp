/*
 * These tests cover three things: the checks of the device form, the texts shown for a device, and
 * the device list's column sort. Each form case starts from Valid(), changes one or two fields,
 * and expects the first error message, or an empty one when the form passes. The second test reads
 * a trimmed MAC and both coordinate forms: decimal, and packed degrees, minutes and seconds. The
 * sort test drives TDeviceSort through Click and Sort and checks both the direction rules and text
 * ordering.
 */
#include "browse/DeviceForm.h"
#include "browse/DeviceTexts.h"
#include "browse/TDeviceSort.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TDeviceFormInput Valid()
{
    // Every field passes the checks; the coordinates carry a decimal comma, which the Czech locale
    // reads.
    return { "00:0C:42:11:22:33", "ssid", "radio", "2412", "-60", "120", "50,5", "14,25", "N", "E" };
}

TEST(DeviceForm, ChecksTheFieldsInOrder)
{
    const QLocale czech(QLocale::Czech);
    const struct
    {
        // Applied to a fresh Valid() input; the empty error string marks a form that passes.
        std::function<void(TDeviceFormInput&)> change;
        const char* error;
    } cases[] = {
        { [](TDeviceFormInput& in) { in.Mac = "00:0C:42:11:22:3"; }, "Špatně zadaná MAC adresa!" },
        { [](TDeviceFormInput& in) { in.Mac = "00:0C:42:11:22:33:"; }, "Špatně zadaná MAC adresa!" },
        { [](TDeviceFormInput& in) { in.Mac = "00-0C-42-11-22-33"; }, "Špatně zadaná MAC adresa!" },
        { [](TDeviceFormInput& in) { in.Freq = "2,4"; }, "Frekvence musí být číslo!" },
        { [](TDeviceFormInput& in) { in.Level = ""; }, "Level musí být číslo!" },
        { [](TDeviceFormInput& in) { in.Azimut = "x"; }, "Azimut musí být číslo!" },
        { [](TDeviceFormInput& in) { in.Lat = ""; }, "Špatně zadaná zeměpisná šířka!" },
        { [](TDeviceFormInput& in) {
             // This packed latitude is valid, so the check goes on to the longitude and fails
             // there; latitude is checked first.
             in.Lat = "500456";
             in.Long = "14a";
         },
            "Špatně zadaná zeměpisná délka!" },
        { [](TDeviceFormInput& in) { in.Lat = "50,x"; }, "Špatně zadaná zeměpisná šířka!" },
        // Too few digits for degrees, minutes and seconds.
        { [](TDeviceFormInput& in) {
             in.Lat = "5004";
             // A valid packed longitude, so the error can only come from the latitude.
             in.Long = "142500";
         },
            "Špatně zadaná zeměpisná šířka!" },
        { [](TDeviceFormInput& in) { in.LatChar = " "; }, "Špatně zadané souřadnice!" },
        { [](TDeviceFormInput&) {}, "" },
    };
    for (const auto& c : cases) {
        TDeviceFormInput input = Valid();
        c.change(input);
        // The expected text is streamed so that a failure names its case.
        EXPECT_EQ(CheckDeviceForm(input, czech).Error, QString::fromUtf8(c.error)) << c.error;
    }
}

TEST(DeviceForm, StoresTheTrimmedMacAndReadsBothCoordinateForms)
{
    TDeviceFormInput input = Valid();
    input.Mac = " 00:0C:42:11:22:33 ";
    // Decimal points are accepted even under the Czech locale, and result.Lat comes back with a
    // comma.
    input.Lat = "50.5";
    input.Long = "14.25";
    TDeviceFormResult result = CheckDeviceForm(input, QLocale(QLocale::Czech));
    ASSERT_TRUE(result.Error.isEmpty());
    EXPECT_EQ(result.Device.Mac, "00:0C:42:11:22:33");
    EXPECT_EQ(result.Lat, "50,5");
    EXPECT_DOUBLE_EQ(result.Device.LatCoord, 50.5);
    // Noise is not on the form and comes out as -1.
    EXPECT_EQ(result.Device.Noise, -1);
    EXPECT_EQ(result.Device.Azimut, 120);

    // Packed form: 500456 is 50°04'56" and 0142530 is 14°25'30", as the expected values below
    // compute.
    input.Lat = "500456";
    input.Long = "0142530";
    result = CheckDeviceForm(input, QLocale::c());
    ASSERT_TRUE(result.Error.isEmpty()) << result.Error.toStdString();
    EXPECT_NEAR(result.Device.LatCoord, 50 + 4 / 60.0 + 56 / 3600.0, 1e-9);
    EXPECT_NEAR(result.Device.LongCoord, 14 + 25 / 60.0 + 30 / 3600.0, 1e-9);
}

TEST(DeviceTexts, AzimuthsCountsAndPositions)
{
    // -1000 gives "?" in both forms. The sign and the " R" mark differ between the list text and
    // the detail text, as the pairs below fix.
    EXPECT_EQ(DeviceAzimuthText(-1000), "?");
    EXPECT_EQ(DetailAzimuthText(-1000), QString::fromUtf8("  [?°]"));
    EXPECT_EQ(DeviceAzimuthText(0), QString::fromUtf8("0° R"));
    EXPECT_EQ(DetailAzimuthText(0), QString::fromUtf8("  [0°]"));
    EXPECT_EQ(DeviceAzimuthText(-30), QString::fromUtf8("30°"));
    EXPECT_EQ(DetailAzimuthText(30), QString::fromUtf8("  [30° R]"));

    TZarizeni device;
    device.Level = -60;
    device.Noise = -95;
    device.Snr = 35;
    device.LatCoord = 50.5;
    device.LatChar = 'N';
    device.LongCoord = 14.25;
    device.LongChar = 'E';
    // No record count is set, so the CNT cell shows "?".
    EXPECT_EQ(DeviceCellText(device, dcCnt, false), "?");
    EXPECT_EQ(DeviceCellText(device, dcLevel, false), "-60/-95/35");
    // The seconds are built with the system locale's decimal point, so the expected text holds
    // under any locale. 50.5° is 50°30'0.00".
    const QString seconds = QString::fromUtf8("'0") + QLocale::system().decimalPoint() + "00\"";
    EXPECT_EQ(DeviceCellText(device, dcLat, false), QString::fromUtf8("N50°30") + seconds);
    // Ctrl+C gives the form the grid does not show.
    EXPECT_EQ(DevicePositionClipboardText(device, true),
        QString::fromUtf8("50°30") + seconds + QString::fromUtf8("N, 14°15") + seconds + "E");
    // The decimal form has six places and a trailing hemisphere letter.
    EXPECT_EQ(DevicePositionClipboardText(device, false), "50.500000N, 14.250000E");
    EXPECT_EQ(WebMapQuery(50.5, 'N', 14.25, 'E'), "loc:50.500000N 14.250000E");
    // The query is percent-encoded: ':' becomes %3A and the space becomes %20.
    EXPECT_EQ(WebMapUrl("loc:50.5N 14.2E"), "https://maps.google.com/maps?q=loc%3A50.5N%2014.2E");
}

TEST(DeviceSort, SortsMacSsidAndFreqAsTextWithTheDirectionRules)
{
    // As text, "2412" < "5825" < "900", which differs from numeric order, so the result shows how
    // the values were compared.
    std::vector<TZarizeni> devices(3);
    devices[0].Freq = 900;
    devices[1].Freq = 5825;
    devices[2].Freq = 2412;
    devices[0].Ssid = "beta";
    devices[1].Ssid = "Alfa";
    devices[2].Ssid = "gama";
    TDeviceSort sort;
    // Clicking the level column returns false: it does not sort.
    EXPECT_FALSE(sort.Click(dcLevel));
    ASSERT_TRUE(sort.Click(dcFreq)); // first click: descending
    EXPECT_TRUE(sort.Descending());
    ASSERT_TRUE(sort.Click(dcFreq)); // same column: reversed
    sort.Sort(devices);
    EXPECT_EQ(devices[0].Freq, 2412);
    EXPECT_EQ(devices[1].Freq, 5825);
    EXPECT_EQ(devices[2].Freq, 900); // compared as text
    ASSERT_TRUE(sort.Click(dcSsid)); // another column: ascending
    EXPECT_FALSE(sort.Descending());
    sort.Sort(devices);
    EXPECT_EQ(devices[0].Ssid, "Alfa");
    EXPECT_EQ(devices[2].Ssid, "gama");
}

} // namespace
