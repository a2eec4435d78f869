// The script parser the scanner controller uses: its error texts, its
// compile-once cache, the carried-over result list and its lock.
#include "scanner/script/TDataParser.h"

#include <QRegularExpression>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// kEcho adds every InputSL line to ResultSL but never clears it, so whatever ResultSL still holds
// from an earlier call stays ahead of the new lines.
const QString kEcho = "var I: Integer;\nbegin\n  for I := 0 to InputSL.Count - 1 do\n    ResultSL.Add(InputSL[I]);\nend.";
// kCounter depends on the global N keeping its value from one run of the same compiled script to
// the next; clearing ResultSL first makes the output only the latest count.
const QString kCounter = "var N: Integer;\nbegin\n  N := N + 1;\n  ResultSL.Clear;\n  ResultSL.Add(IntToStr(N));\nend.";

TEST(TDataParser, AnEmptyScriptIsRefused)
{
    TDataParser parser;
    QString data = "line";
    // An empty script fails before anything runs, and the data argument keeps its input because it
    // is only replaced after a successful run.
    EXPECT_FALSE(parser.ParseMikrotikData(data, QString()));
    EXPECT_EQ(parser.LastError(), "Není zadán skript pro zpracování dat!");
    EXPECT_EQ(data, "line");
}

TEST(TDataParser, ASyntaxErrorIsReportedAndCompiledAgainOnTheNextCall)
{
    TDataParser parser;
    const QString broken = "begin\n  ResultSL.Add('x')\n  ResultSL.Add('y');\nend.";
    // Both passes must fail in the same way: a failed compile leaves nothing cached, so the second
    // call compiles the broken text again instead of reusing an earlier result.
    for (int call = 0; call < 2; ++call) {
        QString data = "line";
        EXPECT_FALSE(parser.ParseMikrotikData(data, broken));
        EXPECT_EQ(parser.LastError(), "Při kompilaci skriptu došlo k chybě!");
        EXPECT_EQ(parser.CompilerMessages(), "[Chyba] (3:3): Očekáváno \";\", nalezeno \"ResultSL\"\r\n");
        EXPECT_FALSE(parser.ScriptIsCompiled());
        EXPECT_EQ(data, "line");
    }
    QString data = "line";
    // A successful run afterwards clears both the error text and the compiler messages, and the
    // one-line input echoes back as one item with no trailing line break.
    EXPECT_TRUE(parser.ParseMikrotikData(data, kEcho));
    EXPECT_EQ(parser.LastError(), "");
    EXPECT_EQ(parser.CompilerMessages(), "");
    EXPECT_EQ(data, "line");
}

TEST(TDataParser, TheSameScriptTextIsCompiledOnlyOnce)
{
    // A recompiled script starts with fresh globals, so the counter shows
    // whether the compiled form was reused.
    TDataParser parser;
    QString data;
    // The first call compiles kCounter and N goes from 0 to 1; the second call passes identical
    // text, reuses the compiled form and reaches 2.
    ASSERT_TRUE(parser.ParseMikrotikData(data, kCounter));
    EXPECT_EQ(data, "1");
    ASSERT_TRUE(parser.ParseMikrotikData(data, kCounter));
    EXPECT_EQ(data, "2");
    // SetScript with the same text keeps the compiled form, and an empty script argument runs the
    // stored script, so N reaches 3.
    parser.SetScript(kCounter);
    ASSERT_TRUE(parser.ParseMikrotikData(data, QString()));
    EXPECT_EQ(data, "3");
    EXPECT_TRUE(parser.ScriptIsCompiled());

    // A single added newline already counts as a different text: the compiled form is dropped, the
    // fresh globals restart N, and the output is 1.
    parser.SetScript(kCounter + "\n");
    EXPECT_FALSE(parser.ScriptIsCompiled());
    ASSERT_TRUE(parser.ParseMikrotikData(data, QString()));
    EXPECT_EQ(data, "1");
    EXPECT_EQ(parser.Script(), kCounter + "\n");
}

TEST(TDataParser, ResultListCarriesOverUnlessTheScriptClearsIt)
{
    TDataParser parser;
    QString data = "a\r\nb\r\n";
    // The input "a\r\nb\r\n" splits into two items, and the output joins them with CRLF and adds
    // no final break, which gives "a\r\nb".
    ASSERT_TRUE(parser.ParseMikrotikData(data, kEcho));
    EXPECT_EQ(data, "a\r\nb");
    data = "c";
    // Because kEcho never clears ResultSL, the two items from the first call stay, and "c" is
    // appended after them.
    ASSERT_TRUE(parser.ParseMikrotikData(data, kEcho));
    EXPECT_EQ(data, "a\r\nb\r\nc");
}

TEST(TDataParser, ARunTimeErrorNamesTheErrorRoutineAndPosition)
{
    TDataParser parser;
    const QString script = "procedure Cut;\nvar Zero: Integer;\nbegin\n  Zero := 10 div Zero;\nend;\nbegin\n  Cut;\nend.";
    QString data = "input";
    EXPECT_FALSE(parser.ParseMikrotikData(data, script));
    EXPECT_EQ(data, "input");
    // The second number inside the brackets is matched by any digits, so the test does not fix it.
    const QRegularExpression expected(
        R"re(^Při zpracování skriptu došlo k chybě "Dělení nulou \(řádek 4, sloupec 14\)" na řádku \[1\.\d+\]!$)re");
    EXPECT_TRUE(expected.match(parser.LastError()).hasMatch()) << parser.LastError().toStdString();
    EXPECT_EQ(parser.ShownLastError(), parser.LastError());
    // A run-time error keeps the compiled form; only a compile failure discards it.
    EXPECT_TRUE(parser.ScriptIsCompiled());
}

TEST(TDataParser, AnEndlessScriptFailsInsteadOfHanging)
{
    TDataParser parser;
    // With a limit of 10000 steps the endless while loop ends in an error that names the limit,
    // instead of blocking the test.
    parser.SetStepBudget(10000);
    QString data = "x";
    EXPECT_FALSE(parser.ParseMikrotikData(data, "begin\n  while True do\n    ResultSL.Clear;\nend."));
    EXPECT_TRUE(parser.LastError().contains("Skript překročil povolený počet kroků (10000)")) << parser.LastError().toStdString();
    data = "x";
    // An empty script argument runs the stored script again, which uses up the same step limit
    // once more.
    EXPECT_FALSE(parser.ParseMikrotikData(data, QString())) << "the next cycle fails the same way";
}

TEST(TDataParser, AScriptIsNeverReplacedWhileItRuns)
{
    // One thread parses while another swaps the script: every result must
    // come wholly from one of the two scripts.
    TDataParser parser;
    const QString a = "var I: Integer;\nbegin\n  ResultSL.Clear;\n  for I := 1 to 50 do\n    ResultSL.Add('A');\nend.";
    const QString b = "var I: Integer;\nbegin\n  ResultSL.Clear;\n  for I := 1 to 50 do\n    ResultSL.Add('B');\nend.";
    // Fifty equal items joined with CRLF is exactly the output shape one complete run of a or b
    // produces.
    const QString allA = QStringList(50, "A").join("\r\n");
    const QString allB = QStringList(50, "B").join("\r\n");
    parser.SetScript(a);
    std::atomic<bool> done{false};
    std::atomic<int> mixed{0};
    std::atomic<int> failed{0};
    // Each of the 500 parses runs the stored script; a swap taking effect partway through a run
    // would show as a mix of A and B or as a failed call.
    std::thread worker([&] {
        for (int i = 0; i < 500; ++i) {
            QString data;
            if (!parser.ParseMikrotikData(data, QString()))
                ++failed;
            else if (data != allA && data != allB)
                ++mixed;
        }
        done = true;
    });
    // The main thread keeps swapping between a and b for as long as the worker runs, so swaps keep
    // happening during the parses.
    for (int i = 0; !done; ++i)
        parser.SetScript(i % 2 ? a : b);
    worker.join();
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(failed, 0);
}

} // namespace
