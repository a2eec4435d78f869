#include "instruments/TComPortSetup.h"

#include <gtest/gtest.h>

namespace {

struct SetupCase
{
    const char* text;
    bool configured;
    bool numbersValid;
    const char* port = "";
    int baudRate = 0;
    int dataBits = 0;
    int stopBits = sbOne;
    char parity = 0;
    bool softFlow = false;
    bool hardFlow = false;
};

class ComPortSetupTest : public ::testing::TestWithParam<SetupCase> { };

TEST_P(ComPortSetupTest, SplitsTheSixFields)
{
    const SetupCase& c = GetParam();
    const TComPortSetup setup = TComPortSetup::Parse(QString::fromUtf8(c.text));
    EXPECT_EQ(setup.Configured, c.configured);
    EXPECT_EQ(setup.NumbersValid, c.numbersValid);
    if (!c.numbersValid)
        return;
    EXPECT_EQ(setup.Port, QString::fromUtf8(c.port));
    EXPECT_EQ(setup.BaudRate, c.baudRate);
    EXPECT_EQ(setup.DataBits, c.dataBits);
    EXPECT_EQ(setup.StopBits, c.stopBits);
    EXPECT_EQ(setup.Parity, c.parity ? QChar(QLatin1Char(c.parity)) : QChar());
    EXPECT_EQ(setup.SoftFlow, c.softFlow);
    EXPECT_EQ(setup.HardFlow, c.hardFlow);
}

INSTANTIATE_TEST_SUITE_P(Texts, ComPortSetupTest,
    ::testing::Values(
        // The settings' own form, every field followed by ";".
        SetupCase { "com9;4800;8;1;N - žádná;0;", true, true, "com9", 4800, 8, sbOne, 'N', false, false },
        // Without the trailing ";", one and a half stop bits written the dialog's way.
        SetupCase { "COM3;9600;8;1,5;E;2", true, true, "COM3", 9600, 8, sbOneAndHalf, 'E', true, false },
        SetupCase { "/dev/ttyUSB0;9600;7;1.5;O - sudá;1;", true, true, "/dev/ttyUSB0", 9600, 7, sbOneAndHalf, 'O',
            false, true },
        SetupCase { "/dev/gps;115200;5;2;M - log1;0;", true, true, "/dev/gps", 115200, 5, sbTwo, 'M', false, false },
        // Unknown stop bits and flow codes fall back to one stop bit and no flow control.
        SetupCase { "p;4800;8;3;S - log0;7;", true, true, "p", 4800, 8, sbOne, 'S', false, false },
        SetupCase { "p;4800;8;;;;", true, true, "p", 4800, 8, sbOne, 0, false, false },
        // Not integers: the opening must fail.
        SetupCase { "p;fast;8;1;N;0;", true, false },
        SetupCase { "p;4800;;1;N;0;", true, false },
        SetupCase { "p;4800;8.5;1;N;0;", true, false },
        // All six fields empty: not configured.
        SetupCase { ";;;;;", false, false },
        SetupCase { ";;;;;;", false, false },
        SetupCase { "", false, false }));

} // namespace
