// A run is bounded by its step budget: a script that never ends is stopped
// with an error no try ... except can swallow.
#include "CaseName.h"
#include "ScriptRunner.h"

#include "scanner/script/TScriptEngine.h"
#include "scanner/script/TScriptStringList.h"

#include <gtest/gtest.h>

namespace {

struct TRunawayCase
{
    const char* Name;
    const char* Source;
};

class ScriptStepBudgetTest : public ::testing::TestWithParam<TRunawayCase>
{
};

TEST_P(ScriptStepBudgetTest, StopsTheRunWithAFatalError)
{
    // The budget of 20000 is the number the expected message must name. The run gets no input.
    const TScriptOutcome outcome = RunScript(QString::fromUtf8(GetParam().Source), QString(), 20000);
    ASSERT_TRUE(outcome.Compiled) << outcome.Messages.toStdString();
    // Spending the budget must make the run fail, with the error flagged Fatal.
    EXPECT_FALSE(outcome.Ran);
    EXPECT_TRUE(outcome.Fatal);
    EXPECT_TRUE(outcome.RunError.startsWith("Skript překročil povolený počet kroků (20000)"))
        << outcome.RunError.toStdString();
    EXPECT_EQ(outcome.Output, "") << "no except or finally part ran after the budget was spent";
}

// Each source spins in its own way: an empty loop body, a loop inside a procedure, and loops
// inside try blocks whose except or finally part must not run. Others raise an exception or double
// a string and swallow what follows. The last is a Continue loop up to MaxInt, which would need
// far more steps than the budget allows.
const TRunawayCase kRunaways[] = {
    {"EmptyWhile", "begin\n  while True do ;\nend."},
    {"EmptyRepeat", "begin\n  repeat until False;\nend."},
    {"LoopInAProcedure", "procedure P;\nbegin\n  while 1 = 1 do\n    begin end;\nend;\nbegin\n  P;\nend."},
    {"ExceptCannotCatchIt",
     "begin\n  try\n    while True do ;\n  except\n    ResultSL.Add('caught');\n  end;\nend."},
    {"FinallyDoesNotRun", "begin\n  try\n    while True do ;\n  finally\n    ResultSL.Add('finally');\n  end;\nend."},
    {"LoopThatSwallowsItsOwnErrors",
     "begin\n  while True do\n    try\n      raise Exception.Create('again');\n    except\n    end;\nend."},
    {"GrowingTextCaughtOverAndOver",
     "var S: string;\nbegin\n  S := 'x';\n  while True do\n    try\n      S := S + S;\n    except\n    end;\nend."},
    {"ContinueForever", "var I: Integer;\nbegin\n  for I := 1 to MaxInt do\n    Continue;\nend."},
};

INSTANTIATE_TEST_SUITE_P(Script, ScriptStepBudgetTest, ::testing::ValuesIn(kRunaways), CaseName<TRunawayCase>);

TEST(ScriptStepBudget, TheDefaultBudgetStopsAnEndlessLoop)
{
    // No budget is passed, so the engine default stays in place, and only the Fatal flag is
    // checked.
    const TScriptOutcome outcome = RunScript("begin\n  while True do ;\nend.");
    EXPECT_TRUE(outcome.Fatal);
}

TEST(ScriptStepBudget, EveryRunStartsWithTheWholeBudget)
{
    TScriptEngine engine;
    engine.SetStepBudget(1000);
    engine.SetSource("var I: Integer;\nbegin\n  for I := 1 to 300 do\n    ResultSL.Clear;\nend.");
    ASSERT_TRUE(engine.Compile());
    auto in = TScriptEngine::NewStringList();
    auto out = TScriptEngine::NewStringList();
    // A run of 300 iterations fits in 1000 steps. Five runs in a row pass only because the count
    // starts over for each run.
    for (int run = 0; run < 5; ++run)
        EXPECT_TRUE(engine.Run(in, out)) << "run " << run;
    // A new budget takes effect on the next Run without recompiling, and 200 steps are too few for
    // the 300 iterations.
    engine.SetStepBudget(200);
    EXPECT_FALSE(engine.Run(in, out));
}

} // namespace
