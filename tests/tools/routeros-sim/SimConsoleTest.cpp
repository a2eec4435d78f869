/*
 * Drives the simulated RouterOS console line by line, checking its output, the prompt after each
 * line, and which view a command opens. The console keeps a current menu between calls, so the
 * steps depend on their order. Entering "/interface wireless" changes the prompt and "/" returns
 * to the root. A full-path command runs without leaving the root.
 */
#include "SimConsole.h"

#include <gtest/gtest.h>

TEST(SimConsole, AnswersLikeTheRadio)
{
    // One interface, wlan1, with two bands and the range 5150 to 5350 MHz; the accepted and
    // refused settings below follow from these.
    const SimScenario scenario = SimScenario::Parse("interface wlan1\nbands 5ghz-a 5ghz-a/n\nfrequencies 5150-5350\n");
    SimConsole console(scenario);
    // Examples: band 2ghz-b is not among the scenario's bands and fails. Scan-list
    // "5180-5320,5500" passes since part of it lies within 5150-5350. "2412-2472" lies wholly
    // outside, and the reversed "5320-5180" is refused as a range.
    const struct
    {
        const char* line;
        QStringList output;
        const char* prompt;
    } steps[] = {
        { "", {}, "[admin@MikroTik] > " },
        { "/interface wireless", {}, "[admin@MikroTik] /interface wireless> " },
        { "set wlan1 scan-list=default", {}, "[admin@MikroTik] /interface wireless> " },
        { "set wlan1  country=\"czech republic\"", {}, "[admin@MikroTik] /interface wireless> " },
        { "set wlan2 band=5ghz-a", { "no such item" }, "[admin@MikroTik] /interface wireless> " },
        { "snooper set multiple-channels=\"yes\"", {}, "[admin@MikroTik] /interface wireless> " },
        { "/", {}, "[admin@MikroTik] > " },
        { "/interface wireless set wlan1 band=\"5ghz-a/n\"", {}, "[admin@MikroTik] > " },
        { "/interface wireless set wlan1 band=\"2ghz-b\"", { "failure: bad band and/or channel" },
          "[admin@MikroTik] > " },
        { "/interface wireless set wlan1 scan-list=\"5180-5320,5500\"", {}, "[admin@MikroTik] > " },
        { "/interface wireless set wlan1 scan-list=\"5320-5180\"", { "failure: scan-list range bad" },
          "[admin@MikroTik] > " },
        { "/interface wireless set wlan1 scan-list=\"2412-2472\"",
          { "failure: scan-list does not include supported channels" }, "[admin@MikroTik] > " },
        { "/system reboot", { "bad command name system (line 1 column 1)" }, "[admin@MikroTik] > " },
    };
    // Besides the output and prompt, each step must open no view.
    for (const auto& step : steps) {
        const SimCommandResult result = console.Execute(step.line);
        EXPECT_EQ(result.Output, step.output) << step.line;
        EXPECT_FALSE(result.Display.has_value()) << step.line;
        EXPECT_EQ(console.Prompt("admin"), step.prompt) << step.line;
    }

    // Scan and snoop return a view to show instead of text; an unknown interface gives the same
    // "no such item" as set does.
    EXPECT_EQ(console.Execute("/interface wireless scan wlan1").Display, SimView::Scan);
    EXPECT_EQ(console.Execute("/interface wireless snooper snoop wlan1").Display, SimView::Networks);
    EXPECT_EQ(console.Execute("/interface wireless scan wlan9").Output, QStringList { "no such item" });
    EXPECT_TRUE(console.Execute("quit").Quit);
}
